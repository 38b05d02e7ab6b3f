/*
 * Wraps the handle-table lookups so that each one reads the object's model rows first, places
 * sized and positioned assemblies, and sells handles through a sized surcharge tied to the front's
 * surcharge. The TELSAN variant asks the table whether the colour family enters the article and
 * sells through the general Sell. It then removes one finish key from the surcharge. SellAndCheck
 * adds a check of the front family, which only records a red-box entry.
 */
#include "objects/components/handle_common.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::handle {

namespace {
// Lookups of the handle table read the object's model rows first.
constexpr bool MODEL_ROWS = true;
}  // namespace

double TableDouble(CPO_QZ* object, const std::string& column, double def, const std::string& entry,
                   const std::string& part) {
    // The three wrappers differ only in the type of def, which selects the overload and so the
    // type of the result.
    return GetQzInfoCenter()->CtpTableGetInfoValue(object, column, def, entry, part, MODEL_ROWS);
}

long TableLong(CPO_QZ* object, const std::string& column, long def, const std::string& entry,
               const std::string& part) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(object, column, def, entry, part, MODEL_ROWS);
}

std::string TableText(CPO_QZ* object, const std::string& column, const std::string& def, const std::string& entry,
                      const std::string& part) {
    return GetQzInfoCenter()->CtpTableGetInfoValue(object, column, def, entry, part, MODEL_ROWS);
}

CPO_QZ* PlaceAssembly(CPO_QZ* owner, const std::string& name, da_util::ChildPair pair, double w, double d, double h,
                      double x, double y, double z) {
    // The assembly is created at the pair, then sized and positioned; the new object is returned
    // for further use.
    CPO_QZ* assembly = GetDaUtil()->ErstelleBaugruppe(owner, name, pair.main, pair.sub);
    assembly->SetDim(w, d, h);
    assembly->SetPos(x, y, z);
    return assembly;
}

CPO_QZ* Sell(CPO_QZ* handle, double w, double d, double h, const std::string& handleModel,
             const std::string& colourText, long count) {
    const std::string article = da_util::ProgArticle(handle, w, d, h, handleModel, colourText);
    // The handle's size goes into the surcharge in the order w, d, h, and an empty article is
    // still passed on.
    CPO_QZ* surcharge = da_util::SizedSurcharge(handle, article, SURCHARGE, count, w, d, h);
    // The front-surcharge GUID is taken from the handle's feature; an unset feature writes an
    // empty text.
    surcharge->AddString(val::FRONT_SURCHARGE_GUID, handle->F_GS(feat::FRONTAUFPREISGUID, "", 0, false, false), true);
    GetBasicTools()->SetPropertyKeysViaAusfBit(surcharge, article, false, false);
    return surcharge;
}

}  // namespace pelvok::handle

namespace pelvok::handle::telsan {

std::string Family(CPO_QZ* handle, long finishNumber) {
    return GetRvTools()->GetAusfFamilie_VonProgproperties(handle, GetDaUtil()->GetAusfuehrungKey(handle, finishNumber),
                                                          0, false);
}

void Sell(CPO_QZ* handle, double w, double d, double h, const std::string& handleModel,
          const std::string& colourFamily, long count, long withoutFinish) {
    // The default 0 means a model without a row sells by model alone, with an empty colour text.
    const bool colourDecides =
        TableLong(handle, keys::GRIFF_AUSWERTUNG_FARBE_RELEVANT_L, 0, handleModel, colourFamily) != 0;
    CPO_QZ* surcharge = handle::Sell(handle, w, d, h, handleModel, colourDecides ? colourFamily : "", count);
    // Runs after the general Sell has set the keys from the finish bits, so this key stays off
    // even if the bits set it.
    surcharge->DelKey(GetDaUtil()->GetAusfuehrungKey(handle, withoutFinish));
}

void SellAndCheck(CPO_QZ* handle, double w, double d, double h, const std::string& handleModel,
                  const std::string& colourFamily, const std::string& frontFamily, long count, long withoutFinish) {
    // The default 1 means a missing row still sells; only the exact value 1 does, so 2 sells
    // nothing.
    if (TableLong(handle, keys::AUFPREIS_NOTWENDIG_L, 1, handleModel, "") == 1)
        Sell(handle, w, d, h, handleModel, colourFamily, count, withoutFinish);
    // The check runs whether or not a surcharge was sold.
    if (TableLong(handle, keys::REDBOX_ERZEUGEN_L, 0, handleModel, frontFamily) != 0)
        handle->RedBoxAddEntry(keys::GRIFF_BEI_DIESER_FRONTFARBE_NICHT_MOEGLICH);
}

}  // namespace pelvok::handle::telsan
