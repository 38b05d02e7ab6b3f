/*
 * Resolves a genline part's owners from GUIDs stored on the part and copies the programme and
 * finishes of an owner onto the part. It also resolves colour references to real finishes and
 * wraps the article query and the surcharge over sizes. FindOwners gives the objects;
 * TakeProgramme has to run before CopyOwnerFinish, and FinishFamily then reads the finish as just
 * written. SettleColour reads the owner's finishes and, when the outer-side colour is the carcase
 * reference, the first outer side found below the owner.
 */
#include "objects/components/genline_part_common.h"

#include "core/CDaUtil.h"
#include "core/keys.h"
#include "core/module_numbers.h"

namespace pelvok::genline {

namespace {

// Outer sides carry their class id as a key; they hang a few levels below
// the piece at most.
constexpr long OUTER_SIDE_SEARCH_DEPTH = 16;
// Each row of the owner table holds its owner's GUID in this column.
constexpr long GUID_COLUMN = 0;

CPO_QZ* ObjectOf(const std::string& guid) {
    // An empty GUID gives null without searching the scene.
    if (guid.empty()) return nullptr;
    return GetQzMc()->SearchLObyGuid(guid, -1);
}

// Sizes reach the programme table only through this rounding.
double WholeMillimetres(double v) { return CQzMath3D::Round1mm(v); }

}  // namespace

CPO_QZ* FirstOwner(CPO_QZ* part) {
    CPO_QZ* owner = ObjectOf(part->GetStringLocal(val::GENLINE_FIRST_OWNER, ""));
    // A part that names itself as first owner counts as having none, so it never takes its
    // programme from itself.
    return owner == part ? nullptr : owner;
}

Owners FindOwners(CPO_QZ* part) {
    Owners owners;
    owners.first = FirstOwner(part);
    if (owners.first == nullptr) return owners;
    const CJxStringDataTable* table = part->GetTableContainer()->GetTablePointer(keys::QZ_GENLINE_PART_OWNER);
    // Without the table the first owner stays set, while last stays null and rows stays empty.
    if (table == nullptr) return owners;
    const long count = table->GetRowCount();
    for (long row = 0; row < count; ++row) {
        CPO_QZ* owner = ObjectOf(table->GetString(GUID_COLUMN, row, ""));
        // A row naming the part itself is dropped like a row whose object is gone.
        if (owner == part) owner = nullptr;
        if (owner != nullptr) owners.rows.push_back(owner);
        // Last is taken from the final row even when that row did not resolve: rows A then a
        // deleted object give rows = {A} but last = null, not A.
        if (row == count - 1) owners.last = owner;
    }
    return owners;
}

Programme TakeProgramme(CPO_QZ* part, CPO_QZ* owner) {
    // Both values are the owner's own local strings, not inherited ones; only the model is written
    // to the part.
    Programme p{owner->GetStringLocal(val::MANUFACTURER, ""), owner->GetStringLocal(val::MODEL, "")};
    part->AddString(val::MODEL, p.model, true);
    return p;
}

std::string CopyOwnerFinish(CPO_QZ* part, CPO_QZ* owner, long number, bool ownOnly) {
    CDaUtil* util = GetDaUtil();
    // The text returned is the one read from the owner, not re-read from the part after writing.
    const std::string text = util->GetAusfuehrung(owner, number, ownOnly);
    util->SetAusfuehrung(part, number, text);
    return text;
}

std::string FinishFamily(CPO_QZ* part, long number) {
    // Classifies the finish by the part's own key, so it reflects whatever the part holds at the
    // moment of the call.
    return GetRvTools()->GetAusfFamilie_VonProgproperties(part, GetDaUtil()->GetAusfuehrungKey(part, number), 0,
                                                          false);
}

std::string FinishFamilyOf(CPO_QZ* part, long number, const std::string& text) {
    // Uses the part's inherited manufacturer and model with the given text, so a text can be
    // classified before it is written anywhere.
    return GetRvTools()->GetAusfFamilie_VonProgproperties(part->GetStringGlobal(val::MANUFACTURER, "", 0),
                                                          part->GetStringGlobal(val::MODEL, "", 0),
                                                          GetDaUtil()->GetAusfuehrungKey(part, number), text,
                                                          false, 0);
}

ColourRef ColourRefOf(const std::string& choice) {
    // Matching is exact; any other text, empty included, is None, and SettleColour keeps it as the
    // colour.
    if (choice == FURNITURE_COLOUR) return ColourRef::Moebelfarbe;
    if (choice == REF_AUSSENSEITENFARBE) return ColourRef::Aussenseitenfarbe;
    if (choice == REF_KORPUSFARBE) return ColourRef::Korpusfarbe;
    if (choice == REF_REGALFARBE) return ColourRef::Regalfarbe;
    return ColourRef::None;
}

SettledColour SettleColour(CPO_QZ* owner, const std::string& choice) {
    CDaUtil* util = GetDaUtil();
    SettledColour s;
    s.ref = ColourRefOf(choice);
    switch (s.ref) {
        case ColourRef::None:
            s.colour = choice;
            break;
        case ColourRef::Moebelfarbe:
        case ColourRef::Aussenseitenfarbe: {
            s.colour = util->GetAusfuehrung(owner, finish::AUSSENSEITENFARBE, false);
            // Unless the owner's outer-side colour is itself the carcase reference, that value
            // stands as read, even when empty.
            if (s.colour != REF_KORPUSFARBE) break;
            // The outer sides have settled the reference against their own
            // carcase colour; the first one speaks for the piece.
            CSearchLOList found;
            // The first object found by class id within the search depth is taken; any further
            // sides are ignored.
            found.SearchKey(owner, cls::C_RV_AUSSENSEITE, OUTER_SIDE_SEARCH_DEPTH);
            CPO_QZ* side = found.GetLO(0);
            // With no side, the colour is cleared, so callers get an empty text rather than the
            // reference.
            if (side == nullptr) {
                s.settled = false;
                s.colour.clear();
            } else {
                // A side that has not run yet still names the carcase colour.
                s.colour = sides::SettleOuterSideColour(util->GetAusfuehrung(side, finish::AUSSENSEITENFARBE, false),
                                                        side);
            }
            break;
        }
        case ColourRef::Korpusfarbe:
            s.colour = util->GetAusfuehrung(owner, finish::KORPUSFARBE, false);
            break;
        case ColourRef::Regalfarbe:
            s.colour = util->GetAusfuehrung(owner, finish::REGALFARBE_SOCKEL, false);
            break;
    }
    return s;
}

std::string ArticleBySize(const Programme& programme, double x, double y, double z, long classId,
                          const std::string& type, const std::string& type2) {
    // Only manufacturer, model, the three rounded sizes, class id and the two types are filled in;
    // every further criterion goes in as an empty text, -1 or null.
    return GetArtikelTools()->GetArtikelNrFromProgTable(programme.manufacturer, programme.model, WholeMillimetres(x),
                                                        WholeMillimetres(y), WholeMillimetres(z), classId, type,
                                                        type2, "", "", "", -1, "", nullptr, "", "", "", "", "");
}

CPO_QZ* SizedSurcharge(CPO_QZ* part, const std::string& article, long mainIndex, long subIndex, long count, double x,
                       double y, double z) {
    CPO_QZ* s = GetDaUtil()->ErstelleAufpreis(part, article, mainIndex, subIndex, count, 0L);
    // An empty article returns the surcharge as made, without sizes or property keys.
    if (article.empty()) return s;
    // The sizes are stored unrounded, unlike those in the article query.
    s->AddDoubleTemp(val::TMP_DIM_X, x);
    s->AddDoubleTemp(val::TMP_DIM_Y, y);
    s->AddDoubleTemp(val::TMP_DIM_Z, z);
    GetBasicTools()->SetPropertyKeysViaAusfBit(s, article, false, false);
    return s;
}

// For example "Korpus" and "Weiss" give "Korpus: Weiss".
std::string FinishOrderLine(const std::string& group, const std::string& name) { return group + ": " + name; }

}  // namespace pelvok::genline
