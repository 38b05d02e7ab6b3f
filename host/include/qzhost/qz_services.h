/*
 * Declares the host's service objects, each reached through a free Get function that returns a
 * pointer, plus small containers that hold vectors and hand them out by reference. Variadic
 * templates pack their arguments into a std::vector and forward to a List method, so the List
 * method is the only form the host exports. The int and const char* overloads send literal
 * defaults to the long and std::string versions. The range-in list, the callback list and the
 * accessory and initialisation services all work on state held by the host's workspace and scene.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "qz_export.h"
#include "qz_math.h"

class CJxStringDataTable;
class CPO_QZ;
class CQzRangeInList;
class CQzVectorLong;
class CQzVectorString;
class CSearchLOList;
class CSelectionSet;

// The host's main controller.
class QZ_HOST_API CQzMc {
public:
    CPO_QZ* CreateOrGetChildLO(long main, long sub, CPO_QZ* parent, long id, const std::string& manufacturer,
                               void* reserved);
    // May return null: the range-in list calls it with mode -1 and skips every guid for which
    // nothing comes back.
    CPO_QZ* SearchLObyGuid(const std::string& guid, long mode);

    void TouchInfoFilterReset();
    // Ids up to the terminating 0.
    template <class... Ids>
    void TouchInfoSetFilter(Ids... ids) {
        // Each id is cast to long and kept in argument order, the terminating 0 included, so
        // TouchInfoSetFilter(3, 7, 0) passes {3, 7, 0}.
        TouchInfoSetFilterList(std::vector<long>{static_cast<long>(ids)...});
    }
    void TouchInfoSetFilterList(const std::vector<long>& idsUpToZero);
    const std::vector<long>& TouchInfoGetFilter() const;
    CPO_QZ* TouchInfoGetIntersectionLineWithPoly(CPO_QZ* obj, const CQzPoint3D& start, const CQzPoint3D& dir,
                                                 CQzPoint3D& hit, double& len, long mode, const std::string& extra);

    bool IsDeveloperMode() const;
    void SetDeveloperMode(bool on);
    CPO_QZ* PointerGetScenePointer();
    long LineStyleGetLineStyleByName(const std::string& name, const std::string& manufacturer);
    CQzPoint3D PickGetPickPointLocal();
    CSelectionSet* GetSsMoveRotPointer();
    long GetPickLevelGlobal() const;
    long GetDimensionMode() const;
    // The name is not used: every call returns the scene's one range-in list.
    CQzRangeInList* GetRangeInList(const std::string& name);
};

// ProgInfoGetPlannedPrograms reaches the scene root through GetQzMc, so a controller must be set
// before planned programmes are read.
QZ_HOST_API CQzMc* GetQzMc();
QZ_HOST_API void _SetQzMc(CQzMc* controller);

// Catalogue queries.
class QZ_HOST_API CQzInfoCenter {
public:
    double CtpTableGetInfoValue(CPO_QZ* obj, const std::string& column, double def, const std::string& entry,
                                const std::string& part, bool flag);
    long CtpTableGetInfoValue(CPO_QZ* obj, const std::string& column, long def, const std::string& entry,
                              const std::string& part, bool flag);
    // An int default converts equally well to double and to long, which would make the call
    // ambiguous; this overload sends it to the long version, so a default of 0 yields a long.
    long CtpTableGetInfoValue(CPO_QZ* obj, const std::string& column, int def, const std::string& entry,
                              const std::string& part, bool flag) {
        return CtpTableGetInfoValue(obj, column, static_cast<long>(def), entry, part, flag);
    }
    std::string CtpTableGetInfoValue(CPO_QZ* obj, const std::string& column, const std::string& def,
                                     const std::string& entry, const std::string& part, bool flag);
    // Builds a std::string from def and forwards to the std::string version; def must point to a
    // terminated string, since constructing std::string from a null pointer is undefined.
    std::string CtpTableGetInfoValue(CPO_QZ* obj, const std::string& column, const char* def,
                                     const std::string& entry, const std::string& part, bool flag) {
        return CtpTableGetInfoValue(obj, column, std::string(def), entry, part, flag);
    }

    template <class... Keys>
    std::string QueryTableGetInfoValue(CPO_QZ* obj, const std::string& name, bool a, bool b, long c,
                                       const Keys&... keys) {
        // Each key is converted to std::string and kept in order, so keys "A" and "B" arrive as
        // {"A", "B"}.
        return QueryTableGetInfoValueList(obj, name, a, b, c, std::vector<std::string>{std::string(keys)...});
    }
    std::string QueryTableGetInfoValueList(CPO_QZ* obj, const std::string& name, bool a, bool b, long c,
                                           const std::vector<std::string>& keys);
    std::string ZweiBereicheTableGetInfoValue(CPO_QZ* obj, const std::string& table, const std::string& entry,
                                              double v1, double v2);
    double ProgTableGetInfoValue(const std::string& manufacturer, const std::string& model,
                                 const std::string& article, const std::string& text, double fallback, long column,
                                 void* reserved);
    long ProgInfoGetPriceGroup(const std::string& manufacturer, const std::string& model, const std::string& colour);
    long ProgInfoGetInfoValue(const std::string& manufacturer, const std::string& model, const std::string& key,
                              long def, long flag);
    // Resets the table first and leaves it empty when there is no scene root. Otherwise it walks
    // the root's direct children that are CPO_MASTERPO and adds one row per distinct pair of
    // global strings 10499 and 10500, in first-seen order. A second child with the same pair adds
    // nothing.
    void ProgInfoGetPlannedPrograms(CJxStringDataTable& table);
    void ProgInfoGetPropertyKeys(const std::string& manufacturer, const std::string& model, CQzVectorLong& keys,
                                 long a, long b);
    std::string BgApDataTableGetInfoValue(CPO_QZ* obj, long index, const std::string& def, long flag);
    void BgTexturesTableGetTexturesList(CPO_QZ* obj, const std::string& manufacturer, const std::string& model,
                                        const std::string& key, bool flag, CQzVectorString& out);
    void ApTable_WriteInfoValuesToVariableIndex(CPO_QZ* obj, long a, long b, long c);
    std::string ArtikelInfoBaseTabelGetString(long column, const std::string& def, const std::string& manufacturer,
                                              const std::string& model, const std::string& article);
    std::string GetFinishTextFromManufacturerDirectory(const std::string& manufacturer, const std::string& finish,
                                                       const std::string& extra);
    std::string GetFinishGroupsTextFromManufacturerDirectory(const std::string& manufacturer,
                                                             const std::string& valueIndex,
                                                             const std::string& extra);
    std::string GetTextFromManufacturerDirectory(const std::string& extra, const std::string& key,
                                                 const std::string& directory, const std::string& manufacturer);
};
QZ_HOST_API CQzInfoCenter* GetQzInfoCenter();

class QZ_HOST_API CQZArtikelTools {
public:
    // Every text argument after classOr0 defaults to empty, l2 to -1 and reserved to null, so
    // callers pass only the leading ones they need.
    std::string GetArtikelNrFromProgTable(const std::string& manufacturer, const std::string& model, double w,
                                          double d, double h, long classOr0, const std::string& t1 = "",
                                          const std::string& t2 = "", const std::string& t3 = "",
                                          const std::string& t4 = "", const std::string& t5 = "", long l2 = -1,
                                          const std::string& t6 = "", void* reserved = nullptr,
                                          const std::string& t7 = "", const std::string& t8 = "",
                                          const std::string& t9 = "", const std::string& t10 = "",
                                          const std::string& t11 = "");
};
QZ_HOST_API CQZArtikelTools* GetArtikelTools();

class QZ_HOST_API RvTools {
public:
    CPO_QZ* SearchHighestPo(CPO_QZ* obj, long a, long s, long b, bool c);
    CPO_QZ* GetFittingPointer(CPO_QZ* obj);
    CPO_QZ* GetFittingMasterInsertPointer(CPO_QZ* obj);
    void LinkFittingWithBG(CPO_QZ* piece, const std::string& kindA, const std::string& kindB, long mode);
    CPO_QZ* ErmittleAngrenzendesFittingUnten(CPO_QZ* element, long flag);
    CPO_QZ* ErmittleAngrenzendesFittingOben(CPO_QZ* element, long flag);
    long GetAusfKey_With_DaModellNr(CPO_QZ* obj, long finish);
    long GetAusfKey_Von_VI_Mit_DaModellNr(CPO_QZ* obj, long finish, bool a, bool b);
    std::string GetAusfFamilie_VonProgproperties(CPO_QZ* obj, long valueIndex, long a, bool b);
    std::string GetAusfFamilie_VonProgproperties(const std::string& manufacturer, const std::string& model,
                                                 long valueIndex, const std::string& finishText, bool a, long b);
    bool CheckIfIsColorPickerValue(const std::string& text);
    void GetColorPickerPropertys(CQzVectorString& out, const std::string& text, bool flag);
    CPO_QZ* CreateOrGetGraphicChildLO(long main, long sub, CPO_QZ* parent, const std::string& name, void* reserved);
    void ErpVarnokPutAdditonalArticleText(CPO_QZ* obj, const std::string& text, void* reserved);
    // Appends one accessory entry from manufacturer, model, tag, name and quantity, ignores every
    // other argument and returns an empty string. Each call adds an entry of its own, and the
    // entries are cleared when the callbacks receive message 100, so they cover one order build.
    std::string ErpVarnokZubehoerMoebelprogAutomatischEintragen(
        const std::string& manufacturer, const std::string& model, const std::string& s0, const std::string& tag,
        const std::string& name, double quantity, double d1, double d2, double d3, const std::string& s1,
        const std::string& s2, const std::string& s3, const std::string& s4, const std::string& s5,
        const std::string& s6, const std::string& s7, long l1, const std::string& s8, const std::string& s9,
        const std::string& s10, const std::string& s11, CQzVectorString& list, const std::string& s12);
    void FrontAnschlagWechselEinzelFront(CPO_QZ* obj, long flag);
    void GA_SetGrundAnbauMitNachbarFindung(CPO_QZ* obj, const std::string& group, double gap, double height,
                                           long classId, double d, bool b);
    std::string GetGridRecordFromGridLevel(const std::string& t1, const std::string& t2, const std::string& t3);
    // Only increments a per-manufacturer call counter, which InitCallCount reads back as 0 for a
    // manufacturer never seen. The other two arguments are ignored.
    void DoAllInitStuffForManufacturer(const std::string& manufacturer, long a, const std::string& b);
};
QZ_HOST_API RvTools* GetRvTools();

class QZ_HOST_API CQZBasicTools {
public:
    void SetPropertyKeysViaAusfBit(CPO_QZ* obj, const std::string& article, bool a, bool b);
    void CheckNeighboursAndWriteToTable(CPO_QZ* obj, bool checkIntrusion, bool& flag);
    template <class... Ids>
    void TouchInfoSetFilter(CPO_QZ* obj, Ids... ids) {
        TouchInfoSetFilterList(obj, std::vector<long>{static_cast<long>(ids)...});
    }
    void TouchInfoSetFilterList(CPO_QZ* obj, const std::vector<long>& idsUpToZero);
};
QZ_HOST_API CQZBasicTools* GetBasicTools();

class QZ_HOST_API CRvPolygonHelper {
public:
    void MakeContactpolyQuader11(CPO_QZ* obj, long id, long mask, bool a, bool b);
    void MakeContactpolyQuader11(CPO_QZ* obj, double x, double y, double z, double dx, double dy, double dz, long id,
                                 long mask, bool a, bool b);
    void PPQuader11(CPO_QZ* obj, long key, long mask, bool a, long b, long c);
    void PPQuader11(CPO_QZ* obj, double x, double y, double z, double dx, double dy, double dz, long key, long mask,
                    bool a, long b, long c);
    void PPQuader12(CPO_QZ* obj, double x, double y, double z, double dx, double dy, double dz, long key, bool a);
};
QZ_HOST_API CRvPolygonHelper* GetRvPolygonHelper();

class QZ_HOST_API CRvAlignAndDrop {
public:
    CPO_QZ* SetAlignByDrop_GetCurrentHitPo(CPO_QZ* obj);
    bool SetAlignByDrop_Masterpo(CPO_QZ* obj, long side, double m[4][4]);
    bool SetAlignByDropWithPositionFromAlignTable(CPO_QZ* obj, long side, double m[4][4], long mode,
                                                  const std::string& table, const std::string& a,
                                                  const std::string& b, long c, long d);
    long GetDirectionOfMouseInXZPlane(CPO_QZ* obj, CPO_QZ* hit, double threshold);
    bool SetAlignByDrop_SimpleTop(CPO_QZ* obj, bool a, bool b);
};
QZ_HOST_API CRvAlignAndDrop* GetRvAlignAndDrop();

class QZ_HOST_API CQzRaster {
public:
    explicit CQzRaster(double step = 0.0) : m_step(step) {}
    double GetStep() const { return m_step; }
    bool GetRounded(double min, double max, double value, double& result) const;
    bool GetHighest(double min, double max, double bound, double& result) const;

private:
    double m_step;
};

class QZ_HOST_API CQzRasterVerwaltung {
public:
    CQzRaster* GetRaster(const std::string& name, bool flag);
};
QZ_HOST_API CQzRasterVerwaltung* GetQzRasterVerwaltung();

class QZ_HOST_API CVarGlobalTemp {
public:
    long GetLong(long i, long def) const;
    void SetLong(long i, long v);
};
QZ_HOST_API CVarGlobalTemp* GetVarGlobalTemp();

class QZ_HOST_API CQzDaTools {
public:
    std::string MapAusfuehrungLokal(CPO_QZ* obj, long finish,
                                    const std::function<std::string(const std::string&, bool)>& map);
};
QZ_HOST_API CQzDaTools* GetDaTools();

class QZ_HOST_API RvGenTools {
public:
    void AddGenlineByKey(CPO_QZ* obj, const std::string& key, const std::string& extra);
};
QZ_HOST_API RvGenTools* GetRvGenTools();

class QZ_HOST_API IQZ_DAInfo {
public:
    // The attribute lets the compiler check the variadic arguments against format; format is
    // argument 4 because the implicit this counts as argument 1.
    void InfoAddWarning(long code, const char* function, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
};
QZ_HOST_API IQZ_DAInfo* GetQzDaInfo();

// Trace object: the switch is the 32-bit member after the first member.
class QZ_HOST_API CTrakon {
public:
    bool IsTraceOn() const { return m_traceOn != 0; }
    // Stores exactly 1 or 0, while IsTraceOn treats any non-zero value as on.
    void SetTraceOn(bool on) { m_traceOn = on ? 1 : 0; }

private:
    [[maybe_unused]] void* m_first = nullptr;  // holds the place of the application's member
    // An int, not a bool, to match the 32-bit switch described above.
    int m_traceOn = 0;
};
QZ_HOST_API CTrakon* GetTrakon();
QZ_HOST_API void Trakon_AddLine2NumberFile(long line);
QZ_HOST_API void QZTC_Handle(long line, long catchLine, const char* name, long a, const char* b);
// Free functions have no implicit this, so format is parameter 2 and the checked arguments start
// at 3.
QZ_HOST_API void Trakon_File2(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));
QZ_HOST_API void LogRVFStamp2(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));

class QZ_HOST_API CSelectionSet {
public:
    bool IsLoInList(const CPO_QZ* obj) const;
    void Add(const std::string& guid);
    void Clear();
    // The reference is tied to this set's storage: a later Add or Clear changes what it shows.
    const std::vector<std::string>& Guids() const { return m_guids; }

private:
    std::vector<std::string> m_guids;
};

class QZ_HOST_API CQzCabFormTools {
public:
    // Only stores obj; nothing in this class deletes it.
    explicit CQzCabFormTools(CPO_QZ* obj) : m_obj(obj) {}
    double NearestDistanceToBottom(double z) const;

private:
    CPO_QZ* m_obj;
};

// One entry of the range-in list; both getters return copies of the fields.
struct QZ_HOST_API CQzRangeInEntry {
    std::string guid;
    long group = 0;
    std::string GetLOGuid() const { return guid; }
    long GetMainGroupID() const { return group; }
};

class QZ_HOST_API CQzRangeInList {
public:
    // Ascending by group and stable, so entries with the same group keep their insertion order:
    // (a,2), (b,1), (c,2) becomes b, a, c.
    void SortByGroup();
    long GetCount() const { return static_cast<long>(m_entries.size()); }
    // Returns null for i below 0 or at or beyond GetCount. The pointer points into the list's
    // vector, so a later Add, Clear or sort can invalidate it or change what it points at.
    const CQzRangeInEntry* GetEntry(long i) const;
    // Clears out first, then adds, in list order, the object found by guid for each entry of that
    // group. Entries whose guid finds nothing are skipped, so out may hold fewer objects than the
    // group has entries.
    void GetMembersOfGroup(long group, CSearchLOList& out) const;
    // No duplicate check: adding one guid twice gives two entries.
    void Add(const std::string& guid, long group) { m_entries.push_back({guid, group}); }
    void Clear() { m_entries.clear(); }

private:
    std::vector<CQzRangeInEntry> m_entries;
};

using QzCallback = long (*)(long, long);

// Each callback gets (message, second). Before calling any of them, message 100 clears the
// accessory entries. A callback that throws is recorded, and the remaining ones still run.
class QZ_HOST_API CQzFunctionCallController {
public:
    // Returns the workspace's single controller, so every caller shares one list.
    static CQzFunctionCallController* GetQzFunctionCallPointer();
    // Null is ignored. Duplicates are kept, so a function added twice runs twice per message.
    void AddFunction(QzCallback fn);
    // Callbacks are run over a copy of this list, so one registered during a callback first runs
    // on the next message.
    const std::vector<QzCallback>& Functions() const { return m_functions; }
    void Clear() { m_functions.clear(); }

private:
    std::vector<QzCallback> m_functions;
};
