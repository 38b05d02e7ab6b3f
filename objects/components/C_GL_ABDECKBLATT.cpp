/*
 * Builds and sells the cover top of a row of carcases during the host's run. Run first takes the
 * programme and the cover-plate variant, colour and glass finishes from the row's first owner,
 * then calls the base run. After that it reads the colour family, sets the texture feature,
 * settles a height and a name suffix, creates the graphic assembly and sells the article found by
 * size, with a finish order text. A missing article and a top longer than its coating allows are
 * reported as conflicts.
 */
#include "objects/components/C_GL_ABDECKBLATT.h"

#include <string>

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "core/run_frame.h"
#include "objects/components/genline_part_common.h"

namespace {

namespace gl = pelvok::genline;
namespace val = pelvok::val;

// Main and sub index of the graphic child, distinct from the surcharge pair below.
constexpr pelvok::ChildPair COVER_ASSEMBLY{6844, 545};
constexpr pelvok::ChildPair COVER_SURCHARGE{8746, 5454};
// The owner took its cover height from the table row of variant and colour
// family; then the family names the finish and the part keeps its height.
constexpr long HEIGHT_FROM_OWNER = 1;

const std::string COVER_TEXTURE_FEATURE = "PELVOK_BG_TEXTURES_ABDECKPLATTE_ZUSATZ_S";
const char* const COVER_RUN_NAME = "C_GL_ABDECKBLATT::Run";

}  // namespace

void C_GL_ABDECKBLATT::Run() {
    pelvok::RunFrame(__LINE__, COVER_RUN_NAME, [&] {
        CPO_QZ* owner = gl::FirstOwner(this);
        if (owner == nullptr) return;
        const gl::Programme programme = gl::TakeProgramme(this, owner);
        // Starts as the part's own height; only the two-range table below may replace it.
        double height = GetDimZ();

        CDaUtil* util = GetDaUtil();
        const long variantKey = util->GetAusfuehrungKey(owner, pelvok::finish::ABDECKPLATTE);
        const std::string variant = gl::CopyOwnerFinish(this, owner, pelvok::finish::ABDECKPLATTE);
        gl::CopyOwnerFinish(this, owner, pelvok::finish::ABDECKPLATTE_FARBE);
        gl::CopyOwnerFinish(this, owner, pelvok::finish::ABDECKPLATTE_GLAS);

        C_MASTER_RV::Run();

        // Read after the copy, so a colour change counts in this run.
        const std::string family = gl::FinishFamily(this, pelvok::finish::ABDECKPLATTE_FARBE);
        CQzInfoCenter* info = GetQzInfoCenter();
        F_SS(COVER_TEXTURE_FEATURE, info->CtpTableGetInfoValue(this, pelvok::keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S,
                                                                "", family, "", true));

        const double x = GetDimX(), y = GetDimY();
        const long heightFrom = owner->GetLongLocal(val::COVER_TOP_FROM_PART, 0);
        std::string suffix;
        const std::string tableHeight = info->ZweiBereicheTableGetInfoValue(this, pelvok::names::SURCHARGE_TABLE_SUFFIX,
                                                                             variant, x, y);
        // E.g. a table text "25" with heightFrom 0 gives height 25.0 and suffix "_25"; any other
        // heightFrom keeps GetDimZ and ignores the table.
        if (!tableHeight.empty() && heightFrom == 0) {
            height = atof_QZ(tableHeight, __LINE__, COVER_RUN_NAME);
            suffix = "_" + tableHeight;
        }
        // Tested after the table, so for 1 the family suffix applies; any value other than 0 or 1
        // leaves the suffix empty.
        if (heightFrom == HEIGHT_FROM_OWNER) suffix = "_" + family;

        util->ErstelleBaugruppe(this, variant, COVER_ASSEMBLY.main, COVER_ASSEMBLY.sub)->SetDim(x, y, height);

        // The search uses the final height, so a table height takes part in choosing the article.
        const std::string article = gl::ArticleBySize(programme, x, y, height, 0, variant);
        if (article.empty()) {
            RedBoxAddEntry(pelvok::keys::ABDECKBLATT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        } else {
            CPO_QZ* s = gl::SizedSurcharge(this, article, COVER_SURCHARGE.main, COVER_SURCHARGE.sub, 1, x, y, height);
            // Looked up by variant plus suffix; an empty name leaves the surcharge without an
            // order text.
            const std::string name =
                info->GetFinishTextFromManufacturerDirectory(pelvok::names::MANUFACTURER, variant + suffix, "");
            if (!name.empty()) {
                const std::string group = info->GetFinishGroupsTextFromManufacturerDirectory(
                    pelvok::names::MANUFACTURER, Qz2String(variantKey), "");
                GetRvTools()->ErpVarnokPutAdditonalArticleText(s, gl::FinishOrderLine(group, name), nullptr);
            }
        }

        // 0.0 is the default here, and a maximum of 0 turns the length check off.
        const double coatingMax =
            info->CtpTableGetInfoValue(this, pelvok::keys::DIMX_D, 0.0, family, gl::PART_COATING_MAXIMUM, true);
        if (coatingMax > 0 && x > coatingMax) RedBoxAddEntry(pelvok::keys::OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR);

        ChildRun(0);
    });
}
