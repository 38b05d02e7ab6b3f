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

constexpr long BG_MAIN = 6844, BG_SUB = 545;
constexpr long SURCHARGE_MAIN = 8746, SURCHARGE_SUB = 5454;
// Finishes of the cover plate: its variant (the assembly and article type),
// its colour, and one more carried along.
constexpr long FINISH_VARIANT = 506;
constexpr long FINISH_COLOUR = 507;
constexpr long FINISH_518 = 518;
// The owner took its cover height from the table row of variant and colour
// family; then the family names the finish and the part keeps its height.
constexpr long HEIGHT_FROM_OWNER = 1;

const std::string TEXTURE_FEATURE = "PELVOK_BG_TEXTURES_ABDECKPLATTE_ZUSATZ_S";
const std::string TWO_RANGE_TABLE = "-aufpreis";
const std::string DIRECTORY_FINISH = "finish";
const std::string DIRECTORY_FINISH_GROUPS = "finish-groups";
const std::string PART_COATING_MAXIMUM = "BeschichtungMaximalmass";
const char* const RUN_NAME = "C_GL_ABDECKBLATT::Run";

}  // namespace

void C_GL_ABDECKBLATT::Run() {
    pelvok::RunFrame(__LINE__, RUN_NAME, [&] {
        CPO_QZ* owner = gl::FirstOwner(this);
        if (owner == nullptr) return;
        const gl::Programme programme = gl::TakeProgramme(this, owner);
        double height = GetDimZ();

        CDaUtil* util = GetDaUtil();
        const long variantKey = util->GetAusfuehrungKey(owner, FINISH_VARIANT);
        const std::string variant = gl::CopyOwnerFinish(this, owner, FINISH_VARIANT);
        gl::CopyOwnerFinish(this, owner, FINISH_COLOUR);
        gl::CopyOwnerFinish(this, owner, FINISH_518);

        C_MASTER_RV::Run();

        // Read after the copy, so a colour change counts in this run.
        const std::string family = gl::FinishFamily(this, FINISH_COLOUR);
        CQzInfoCenter* info = GetQzInfoCenter();
        F_SS(TEXTURE_FEATURE, info->CtpTableGetInfoValue(this, pelvok::keys::KORPUS_SONDER_FARBKOMBI_JE_FARBTYP_S, "",
                                                          family, "", true));

        const double x = GetDimX(), y = GetDimY();
        const long heightFrom = owner->GetLongLocal(val::COVER_TOP_FROM_PART, 0);
        std::string suffix;
        const std::string tableHeight = info->ZweiBereicheTableGetInfoValue(this, TWO_RANGE_TABLE, variant, x, y);
        if (!tableHeight.empty() && heightFrom == 0) {
            height = atof_QZ(tableHeight, __LINE__, RUN_NAME);
            suffix = "_" + tableHeight;
        }
        if (heightFrom == HEIGHT_FROM_OWNER) suffix = "_" + family;

        util->ErstelleBaugruppe(this, variant, BG_MAIN, BG_SUB)->SetDim(x, y, height);

        const std::string article = gl::ArticleBySize(programme, x, y, height, 0, variant);
        if (article.empty()) {
            RedBoxAddEntry(pelvok::keys::ABDECKBLATT_IN_DIESEM_MASS_NICHT_VERFUEGBAR);
        } else {
            CPO_QZ* s = gl::SizedSurcharge(this, article, SURCHARGE_MAIN, SURCHARGE_SUB, 1, x, y, height);
            const std::string name =
                info->GetTextFromManufacturerDirectory("", variant + suffix, DIRECTORY_FINISH, pelvok::names::MANUFACTURER);
            if (!name.empty()) {
                const std::string group = info->GetTextFromManufacturerDirectory(
                    "", Qz2String(variantKey), DIRECTORY_FINISH_GROUPS, pelvok::names::MANUFACTURER);
                GetRvTools()->ErpVarnokPutAdditonalArticleText(s, gl::FinishOrderLine(group, name), nullptr);
            }
        }

        const double coatingMax =
            info->CtpTableGetInfoValue(this, pelvok::keys::DIMX_D, 0.0, family, PART_COATING_MAXIMUM, true);
        if (coatingMax > 0 && x > coatingMax) RedBoxAddEntry(pelvok::keys::OBERFLAECHE_IN_DIESER_LAENGE_NICHT_LIEFERBAR);

        ChildRun(0);
    });
}
