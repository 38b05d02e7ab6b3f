/*
 * Declares the host's planning object, in which a module object keeps all its state: values,
 * temporaries, keys, features, children, geometry relative to the parent, identity, conflicts and
 * boxes, all held in a record only the host library can read. The host drives an object through
 * the virtual operations (run, move, print, drop, first run), which CPO_RV, CPO_MASTERPO and the
 * module classes override. A run starts with HostBaseRun and ends with ChildRun(0), so everything
 * a run produces (red box, boxes, order texts, child requests) is made again on each run.
 * OIF_QZ_DimEdit is a host kind that only keeps the dimension data it is given.
 */
#pragma once
#include <set>
#include <string>
#include <vector>
#include "qz_export.h"
#include "qz_math.h"

// Only forward declarations: every member hands these types out by pointer, so a file that sees an
// object does not need the graphics, container or controller headers.
class CGenLines;
class CGraphicObject;
class CPolyline;
class CQzExportViewData;
class CQzMc;
class CTableContainerString;
struct QzObjectData;

// Host kinds: objects the host makes itself rather than a module class.
namespace QzKind {
constexpr long Placeholder = 0;
constexpr long Assembly = 30000;
constexpr long GraphicChild = 30001;
constexpr long Surcharge = 30010;
constexpr long DeveloperInfo = 30013;
constexpr long Element1 = 30016;
constexpr long Element2 = 30017;
constexpr long DimEdit = 91000;
constexpr long Fitting = 100030;
constexpr long LinkedPlaceholder = 100031;
}  // namespace QzKind

// Generated marks children that a run created, which HostBaseRun and ChildRun clear and prune.
// Planned marks objects placed from outside the runs, such as the host's PlaceObject.
enum class QzOrigin { Generated, Planned };

// A contact box in its owner's frame; fixed boxes come from the scene.
struct QZ_HOST_API QzContactBox {
    // Position and extents are in the owner's frame. fixed is set on the boxes the scene supplies
    // through the host's AddFixedBox, not on those a run adds.
    long id = 0;
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    bool fixed = false;
    long mask = 63;
};

// A pick box; key 0 or 1 is the plain pick box, otherwise an option offer.
struct QZ_HOST_API QzPickBox {
    long key = 0;
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    bool wholeObject = false;
    // Compares exactly, with none of CQzMath3D's tolerance: a box whose x is computed as 0.1 + 0.2
    // does not equal one with x = 0.3, so boxes built by different arithmetic count as different.
    bool operator==(const QzPickBox& o) const {
        return key == o.key && x == o.x && y == o.y && z == o.z && dx == o.dx && dy == o.dy && dz == o.dz &&
               wholeObject == o.wholeObject;
    }
};

struct QZ_HOST_API QzAnimationStep {
    // The six values in the order AnimationAddTranslation takes them.
    double dx, dy, dz, a, b, c;
};

// The host's planning object. All state of a module object lives here.
class QZ_HOST_API CPO_QZ {
public:
    CPO_QZ();
    virtual ~CPO_QZ();
    // Copying is deleted because the object owns m_d through a plain pointer, so a copy would
    // delete the record twice.
    CPO_QZ(const CPO_QZ&) = delete;
    CPO_QZ& operator=(const CPO_QZ&) = delete;

    // Virtual operations in the host's slot order.
    virtual void Run();  // host run of a host kind
    // delta points to three doubles (dx, dy, dz) that the host has already added to the position.
    // Returning false makes the host's MoveObject put the object back.
    virtual bool SetActionMove(long mode, const double* delta);
    virtual bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]);
    // The answer becomes the placed flag of the drop's scene event.
    virtual bool SetAlignByDrop(long side, double m[4][4]);
    virtual void PreFirstRun();

    static void _SetQzMcIntern(CQzMc* controller);

    // --- values (local) ---
    void AddString(long i, const std::string& v, bool overwrite = true);
    void AddLong(long i, long v, bool overwrite = true);
    void AddDouble(long i, double v, bool overwrite = true);
    std::string GetStringLocal(long i, const std::string& def) const;
    long GetLongLocal(long i, long def) const;
    double GetDoubleLocal(long i, double def) const;
    std::string GetStringGlobal(long i, const std::string& def, long level) const;
    long GetLongGlobal(long i, long def, long level) const;
    double GetDoubleGlobal(long i, double def, long level) const;
    bool ExistsStringLocal(long i) const;
    bool ExistsLongLocal(long i) const;
    bool ExistsDoubleLocal(long i) const;
    void DelString(long i);
    void DelLong(long i);
    void DelDouble(long i);

    // --- temporaries (never inherited, never saved) ---
    void AddStringTemp(long i, const std::string& v);
    void AddLongTemp(long i, long v);
    void AddDoubleTemp(long i, double v);
    std::string GetStringTemp(long i, const std::string& def) const;
    long GetLongTemp(long i, long def) const;
    double GetDoubleTemp(long i, double def) const;
    bool ExistsStringTemp(long i) const;
    bool ExistsLongTemp(long i) const;
    bool ExistsDoubleTemp(long i) const;
    void DelStringTemp(long i);
    void DelLongTemp(long i);
    void DelDoubleTemp(long i);

    // --- keys ---
    void AddKey(long k);
    void DelKey(long k);
    bool IfIsKey(long k) const;
    std::set<long> GetKeys() const;

    // --- features ---
    void F_SS(const std::string& key, const std::string& v);
    void F_SL(const std::string& key, long v);
    void F_SD(const std::string& key, double v);
    std::string F_GS(const std::string& key, const std::string& def, long level = 0, bool localOnly = false,
                     bool reserved = false) const;
    long F_GL(const std::string& key, long def, long level = 0, bool localOnly = false, bool reserved = false) const;
    double F_GD(const std::string& key, double def, long level = 0, bool localOnly = false,
                bool reserved = false) const;
    void FeatureDelFeature(const std::string& key);
    bool FeatureExists(const std::string& key) const;

    // --- children and runs ---
    CPO_QZ* CreateAndGetLo(long zero, long main, long sub, long zero2);
    bool CheckIfChildIsBorn(long main, long sub) const;
    bool AddLO(CPO_QZ* obj, long main, long sub);
    CPO_QZ* CreateOrGetChildLO(long main, long sub, long kind, const std::string& manufacturer);
    long GetFreeAufrufIndexSchluessel(long main) const;
    void SetDeleteThisLoNextRunFromParentOrCheckToDo(bool mark);
    bool IsMarkedForDeletion() const;
    CPO_QZ* GetParent() const;
    long GetChildCount() const;
    CPO_QZ* GetChild(long i) const;
    CPO_QZ* GetFirstChild() const;
    CPO_QZ* GetChildAt(long main, long sub) const;
    std::vector<CPO_QZ*> GetChildren() const;
    // begin and end let a range-for walk the children in the same order as GetChildren.
    std::vector<CPO_QZ*>::const_iterator begin() const;
    std::vector<CPO_QZ*>::const_iterator end() const;
    long GetMainIndex() const;
    long GetSubIndex() const;
    // ChildRun(0) ends a run: generated children that have not been asked for again since
    // HostBaseRun cleared their marks are removed, and the remaining children run.
    void ChildRun(long mode);
    void CallRun();
    void AnimationReset();
    void AnimationAddTranslation(double dx, double dy, double dz, double a, double b, double c);
    const std::vector<QzAnimationStep>& GetAnimation() const;

    // --- geometry (relative to the parent) ---
    double GetDimX() const;
    double GetDimY() const;
    double GetDimZ() const;
    double GetPosX() const;
    double GetPosY() const;
    double GetPosZ() const;
    double GetRotX() const;
    double GetRotY() const;
    double GetRotZ() const;
    void SetDim(double x, double y, double z);
    void SetDimX(double v);
    void SetDimY(double v);
    void SetDimZ(double v);
    void SetPos(double x, double y, double z);
    void SetPos(const CQzPoint3D& p);
    void SetPosX(double v);
    void SetPosY(double v);
    void SetPosZ(double v);
    void SetRot(double rx, double ry, double rz);
    void SetRotZ(double rz);
    CQzPoint3D GetP(int n) const;   // local corner 1..8
    CQzPoint3D GetPw(int n) const;  // world corner 1..8
    // These shorthands only forward to GetP(n) and GetPw(n), so they share their corner numbering
    // and frame: local for GetP, world for GetPw.
    CQzPoint3D GetP1() const { return GetP(1); }
    CQzPoint3D GetP2() const { return GetP(2); }
    CQzPoint3D GetP3() const { return GetP(3); }
    CQzPoint3D GetP4() const { return GetP(4); }
    CQzPoint3D GetP5() const { return GetP(5); }
    CQzPoint3D GetP6() const { return GetP(6); }
    CQzPoint3D GetP7() const { return GetP(7); }
    CQzPoint3D GetP8() const { return GetP(8); }
    CQzPoint3D GetP1w() const { return GetPw(1); }
    CQzPoint3D GetP2w() const { return GetPw(2); }
    CQzPoint3D GetP3w() const { return GetPw(3); }
    CQzPoint3D GetP4w() const { return GetPw(4); }
    CQzPoint3D GetP5w() const { return GetPw(5); }
    CQzPoint3D GetP6w() const { return GetPw(6); }
    CQzPoint3D GetP7w() const { return GetPw(7); }
    CQzPoint3D GetP8w() const { return GetPw(8); }
    // The matrices follow CQzMath3D's layout: row-major, with points as columns and the
    // translation in [0..2][3].
    void GetWorldMatrix(double m[4][4]) const;
    void GetLocalMatrix(double m[4][4]) const;
    double GetDimMax(long axis);

    // --- identity ---
    long GetClassId() const;
    void SetClassId(long id);
    std::string GetGUID() const;
    void SetGUID(const std::string& guid);
    void SetTypeText(const std::string& text);
    std::string GetTypeText() const;
    void SetManufacturerName(const std::string& name);
    std::string GetManufacturerName() const;
    // The host reports objects with I(true), as in QzFailure::object and QzSettleResult::changing.
    std::string I(bool withGuid) const;
    bool IsHostKind() const;

    // --- conflicts, tables, members ---
    void RedBoxAddEntry(const std::string& key);
    const std::vector<std::string>& RedBoxGetEntries() const;
    void RedBoxClear();
    CTableContainerString* GetTableContainer();
    const CTableContainerString* GetTableContainer() const;
    CGraphicObject* GetGraphicObject();
    CGenLines* GetGenLines();
    CPolyline* GetOutline();
    // Order texts are also reset by HostBaseRun, so a run rebuilds them instead of adding to the
    // last run's list.
    const std::vector<std::string>& GetOrderTexts() const;
    void AddOrderText(const std::string& text);
    void ClearOrderTexts();

    // --- contact and pick boxes ---
    void AddContactBox(const QzContactBox& box);
    const std::vector<QzContactBox>& GetContactBoxes() const;
    void AddPickBox(const QzPickBox& box);
    const std::vector<QzPickBox>& GetPickBoxes() const;
    void ClearRunBoxes();

    // --- host bookkeeping ---
    QzOrigin GetOrigin() const;
    std::string GetCreatorGuid() const;
    bool IsBeingDeleted() const;
    bool IsLocked() const;
    void SetLocked(bool locked);

protected:
    // Host base run shared by CPO_RV and CPO_MASTERPO: pushes the object on
    // the run stack, clears the requested marks of its own generated
    // children and resets red box, boxes and order texts.
    void HostBaseRun();

private:
    // The host's record of the object; its layout is known to the host only.
    // Owned: made by the constructor, deleted by the destructor (a plain
    // pointer keeps <memory> out of every file that sees an object).
    friend struct QzObjectAccess;
    QzObjectData* m_d;
};

// Class layer of components, fittings and genline parts.
class QZ_HOST_API CPO_RV : public CPO_QZ {
public:
    CPO_RV();
    ~CPO_RV() override;
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
    // Nonzero while a fitting element inserted through the host's InsertFittingElement is still in
    // insert mode, which lasts until its first run has ended. Zero afterwards.
    long GetFittingMasterInsertmode() const;
    void SetFittingMasterInsertmode(long mode);
};

// Base of every placeable piece.
class QZ_HOST_API CPO_MASTERPO : public CPO_RV {
public:
    CPO_MASTERPO();
    ~CPO_MASTERPO() override;
    void Run() override;
    bool EvaluateData4Print(CQzExportViewData* view, double m[4][4]) override;
    bool SetAlignByDrop(long side, double m[4][4]) override;
    bool SetActionMove(long mode, const double* delta) override;
    bool AmIMovingObject() const;
    void MovePOLeftRight(double d);
    void MovePOFrontBack(double d);
    void MovePOTopDown(double d);
    long GetRangeInMainGroupID() const;
};

// Dimension edit (kind 91000): stores what it is given.
class QZ_HOST_API OIF_QZ_DimEdit : public CPO_QZ {
public:
    OIF_QZ_DimEdit();
    virtual void SetDimEditGeometry(long a, long b, const CQzPoint3D& p1, const CQzPoint3D& p2, const CQzPoint3D& p5,
                                    const CQzPoint3D& start, const CQzPoint3D& end, const CQzPoint3D& textPoint,
                                    const CQzPoint3D& vector, double length, long pickLevel, double textSize);
    virtual void SetDimEditRange(double lo, double hi);
    virtual void SetDimEditIds(long a, long b, long c);

    // Each of the three setters fills its own fields. Fields whose setter has not been called keep
    // their zero defaults.
    struct Geometry {
        long a = 0, b = 0;
        CQzPoint3D p1, p2, p5, start, end, textPoint, vector;
        double length = 0, textSize = 0;
        long pickLevel = 0;
        double rangeLo = 0, rangeHi = 0;
        long ids[3] = {0, 0, 0};
    };
    const Geometry& GetDimEdit() const { return m_geo; }

private:
    Geometry m_geo;
};

// Check an object with this before casting it down to OIF_QZ_DimEdit to reach GetDimEdit.
QZ_HOST_API bool IS_LO_QZ_DIMEDIT(const CPO_QZ* obj);
