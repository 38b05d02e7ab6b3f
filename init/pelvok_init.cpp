/*
 * Hooks the manufacturer module into the host and enters automatic accessory articles when the
 * host asks for the order to be built. SetQzMcPointer stores the controller and runs
 * InitManufacturerModule, which repeats the manufacturer set-up on every hand-over but adds
 * InitFunctionCall to the host's callbacks once per process. InitFunctionCall marks the scene on
 * every message; on MSG_BUILD_ORDER it first enters ACC_NO_BACK_PANEL for each range group lacking
 * a back panel, then, for each planned model of this manufacturer, counts colour-picker colours
 * and metallic finishes and enters them as accessories.
 */
#include "init/pelvok_init.h"

#include <map>
#include <string>

#include "core/keys.h"
#include "core/module_numbers.h"

namespace {

const std::string CALLER_TAG = "pelvok_init_function_call";
const std::string ACC_COLOUR = "RALNCS";
const std::string ACC_COLOUR_SAMPLE_SUFFIX = "MUSTER";
const std::string ACC_METALLIC = "METALLIC";
const std::string ACC_NO_BACK_PANEL = "REDBOXNORW";
const std::string COLOUR_SAMPLE_MODE = "COLORPICKER_MUSTER";
const std::string FAMILY_METALLIC = "Metallic";

constexpr long MSG_BUILD_ORDER = 100;
constexpr double SCENE_MARK_VALUE = 4.5;

// Registration is process-wide: the host keeps the callback for as long as the
// library is loaded, so handing over the controller again must not add it twice.
bool g_callbackRegistered = false;

// Only the model, article name and quantity vary; every other field of the automatic entry is left
// empty or zero and tagged with CALLER_TAG.
void EnterAccessory(const std::string& model, const std::string& name, double quantity) {
    GetRvTools()->ErpVarnokZubehoerMoebelprogAutomatischEintragen(
        pelvok::names::MANUFACTURER, model, "", CALLER_TAG, name, quantity, 0.0, 0.0, 0.0, "", "", "", "", "", "",
        "", 1L, "", "", "", "", pelvok::keys::EMPTY_TEXT_LIST, "");
}

void EnterModelAccessories(CPO_QZ* scene, const std::string& model) {
    const std::string& manufacturer = pelvok::names::MANUFACTURER;
    CQzVectorString colours;
    CQzVectorString metallics;
    CQzVectorLong keys;
    GetQzInfoCenter()->ProgInfoGetPropertyKeys(manufacturer, model, keys, 0, 0);

    // For each property key of the model, every object below the scene that carries the key is
    // examined and its chosen value read.
    for (long k = 0; k < keys.GetSize(); ++k) {
        const long key = keys[k];
        CSearchLOList found;
        found.SearchKeyRecursivDown(key, scene, false, false);
        for (long i = 0; i < found.GetCount(); ++i) {
            CPO_QZ* o = found.GetLO(i);
            if (!o) continue;
            const std::string chosen = o->GetStringGlobal(key, "", 0);
            if (GetRvTools()->CheckIfIsColorPickerValue(chosen)) {
                CQzVectorString props;
                GetRvTools()->GetColorPickerPropertys(props, chosen, false);
                // Entry 1 is the colour code; a value without one names no colour.
                if (props.GetSize() > 1) colours.Add(props[1], true);
            }
            const std::string family = GetRvTools()->GetAusfFamilie_VonProgproperties(o, key, 0, false);
            // Only whether a metallic family turns up matters; the entry below ignores how many
            // were found.
            if (family == FAMILY_METALLIC) metallics.Add(family, true);
        }
    }

    // The article is ACC_COLOUR, or ACC_COLOUR followed by ACC_COLOUR_SAMPLE_SUFFIX when the
    // scene's mode key holds COLOUR_SAMPLE_MODE.
    std::string name = ACC_COLOUR;
    const long modelNumber =
        GetQzInfoCenter()->ProgInfoGetInfoValue(manufacturer, model, pelvok::keys::DA_MODELL_NR_L, 0, 1);
    // The scene holds a model's colour-picker mode at model number + its finish
    // number; a model number whose key leaves the range of long has no mode.
    long modeKey = 0;
    if (scene && !__builtin_add_overflow(modelNumber, pelvok::finish::FARBWAEHLER_MODUS, &modeKey) &&
        scene->GetStringGlobal(modeKey, "", 0) == COLOUR_SAMPLE_MODE)
        name += ACC_COLOUR_SAMPLE_SUFFIX;
    // Entered also with quantity 0, so an earlier count is replaced.
    EnterAccessory(model, name, static_cast<double>(colours.GetSize()));

    // Metallic is entered with quantity 1 however many objects carry it, and only when at least
    // one does.
    if (metallics.GetSize() > 0) EnterAccessory(model, ACC_METALLIC, 1.0);
}

}  // namespace

extern "C" PELVOK_INIT_API void SetQzMcPointer(CQzMc* controller) {
    _SetQzMc(controller);
    // A null controller is still stored, but the module is not initialised.
    if (!controller) return;
    CPO_QZ::_SetQzMcIntern(controller);
    InitManufacturerModule();
}

void InitManufacturerModule() {
    GetRvTools()->DoAllInitStuffForManufacturer(pelvok::names::MANUFACTURER, 0, "");
    if (g_callbackRegistered) return;
    g_callbackRegistered = true;
    CQzFunctionCallController::GetQzFunctionCallPointer()->AddFunction(InitFunctionCall);
}

// The scene is marked on every message, before the message is checked; the return value is always
// 0.
long InitFunctionCall(long message, long /*second*/) {
    CPO_QZ* scene = GetQzMc()->PointerGetScenePointer();
    if (scene) scene->AddDouble(pelvok::val::SCENE_CALLBACK_MARK, SCENE_MARK_VALUE, true);
    if (message != MSG_BUILD_ORDER) return 0;

    RegalgruppenAufRueckwandPruefen();

    CJxStringDataTable programs;
    GetQzInfoCenter()->ProgInfoGetPlannedPrograms(programs);
    for (long row = 0; row < programs.GetRowCount(); ++row) {
        // Column 0 holds the manufacturer and column 1 the model; rows of other manufacturers are
        // skipped.
        if (programs.GetString(0, row, "") != pelvok::names::MANUFACTURER) continue;
        EnterModelAccessories(GetQzMc()->PointerGetScenePointer(), programs.GetString(1, row, ""));
    }
    return 0;
}

void RegalgruppenAufRueckwandPruefen() {
    const std::string& manufacturer = pelvok::names::MANUFACTURER;
    CQzRangeInList* rangeIn = GetQzMc()->GetRangeInList("");
    if (!rangeIn) return;
    rangeIn->SortByGroup();

    // Group number -> has a back panel; ascending order gives the entry order.
    std::map<long, bool> groups;
    for (long i = 0; i < rangeIn->GetCount(); ++i) {
        const CQzRangeInEntry* entry = rangeIn->GetEntry(i);
        if (!entry) continue;
        CPO_QZ* o = GetQzMc()->SearchLObyGuid(entry->GetLOGuid(), -1);
        if (!o) continue;
        if (o->GetStringGlobal(pelvok::val::MANUFACTURER, "", 0) != manufacturer) continue;
        const std::string model = o->GetStringGlobal(pelvok::val::MODEL, "", 0);
        // Only models whose info value for this check is non-zero take part.
        if (GetQzInfoCenter()->ProgInfoGetInfoValue(manufacturer, model, pelvok::keys::REGALGRUPPE_AUF_RUECKWAND_PRUEFEN,
                                                    0, 1) == 0)
            continue;

        long group = entry->GetMainGroupID();
        // A surcharge stands for the piece it belongs to; one without a parent
        // has nothing to stand for and counts as itself.
        if (o->GetClassId() == pelvok::kind::SURCHARGE && o->GetParent()) {
            o = o->GetParent();
            // The group then comes from the highest piece above the parent when that piece is a
            // CPO_MASTERPO; otherwise the entry's own group stays, and the back panel is tested on
            // the parent either way.
            if (auto* piece = dynamic_cast<CPO_MASTERPO*>(GetRvTools()->SearchHighestPo(o, 1, 1, 0, false)))
                group = piece->GetRangeInMainGroupID();
        }
        const bool hasBackPanel = o->IfIsKey(pelvok::mark::BACK_PANEL);

        // A group counts as having a back panel as soon as any of its checked objects has one.
        auto it = groups.find(group);
        if (it == groups.end())
            groups.emplace(group, hasBackPanel);
        else if (hasBackPanel)
            it->second = true;
    }

    for (const auto& [group, hasBackPanel] : groups) {
        if (hasBackPanel) continue;
        CSearchLOList members;
        rangeIn->GetMembersOfGroup(group, members);
        if (members.GetCount() < 1) continue;
        // The model is read from the group's first member as the range list returns it, which need
        // not be one of the objects checked above.
        CPO_QZ* first = members.GetLO(0);
        if (!first) continue;
        EnterAccessory(first->GetStringGlobal(pelvok::val::MODEL, "", 0), ACC_NO_BACK_PANEL, 1.0);
    }
}
