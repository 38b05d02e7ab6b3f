// The planning object: values, keys, features, children, identity and the
// host base runs. Geometry beyond plain fields lives in geometry.cpp.
#include <algorithm>
#include <memory>

#include "host_internal.h"

namespace {
// Writes count only when they change something (see changes.cpp).
template <class Map, class V>
void Put(QzObjectData& d, QzGroup g, Map& m, long i, const V& v, bool overwrite) {
    // The key is left alone when it already exists and overwrite is off, or when it holds the same
    // value; Touch runs only when the map really changes. Example: with key 5 holding 7,
    // AddLong(5, 3, false) keeps 7 and marks nothing, while AddLong(5, 3, true) writes 3 and
    // touches Longs.
    auto it = m.find(i);
    if (it != m.end() && (!overwrite || it->second == v)) return;
    qzi::Touch(d, g);
    m[i] = v;
}

// Deleting a key that is not there is no write, so its group is not touched.
template <class Map>
void Erase(QzObjectData& d, QzGroup g, Map& m, const typename Map::key_type& k) {
    if (!m.count(k)) return;
    qzi::Touch(d, g);
    m.erase(k);
}

// Features always overwrite, unlike Put with overwrite off; only an equal value under the same key
// skips the touch.
template <class V>
void PutFeature(QzObjectData& d, const std::string& key, const V& v) {
    auto it = d.features.find(key);
    if (it != d.features.end() && it->second == QzFeatureValue(v)) return;
    qzi::Touch(d, QzGroup::Features);
    d.features[key] = v;
}

// True when the value changed; the spatial index is told only then, so a run
// that sets the same size and place again leaves the index alone.
bool SetNumber(QzObjectData& d, double& field, double v) {
    // Exact comparison: any difference, however small, counts as a change. A NaN never equals
    // itself, so writing NaN always touches Geometry.
    if (field == v) return false;
    qzi::Touch(d, QzGroup::Geometry);
    field = v;
    return true;
}

// Clearing an empty list is no write.
template <class List>
void ClearList(QzObjectData& d, QzGroup g, List& list) {
    if (list.empty()) return;
    qzi::Touch(d, g);
    list.clear();
}

// The linear search keeps each text at most once; a repeated text is no write.
void AddOnce(QzObjectData& d, QzGroup g, std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) != list.end()) return;
    qzi::Touch(d, g);
    list.push_back(text);
}

// Pre-incremented in the constructor, so the first object gets serial 1 and each later object the
// next number.
unsigned long long g_nextSerial = 0;

// Returns a copy of the stored value, or def when the index is absent.
template <class Map, class V>
V GetOr(const Map& m, long i, const V& def) {
    auto it = m.find(i);
    return it == m.end() ? def : it->second;
}

// Climbs level parents. A level of 0 or less starts at the object itself; a chain that ends first
// yields null, so the lookup falls back to its default. Example: level 2 from a grandchild of the
// root starts at the root.
const CPO_QZ* StartAt(const CPO_QZ* o, long level) {
    for (long n = 0; n < level && o; ++n) o = o->GetParent();
    return o;
}

// Walks from the start object up through each parent and returns the first value pick finds, so a
// nearer object shadows its ancestors; def comes back only when no object on the chain holds one.
template <class V, class Pick>
V InheritedValue(const CPO_QZ* self, long level, const V& def, Pick pick) {
    for (const CPO_QZ* o = StartAt(self, level); o; o = o->GetParent()) {
        if (const V* v = pick(HostData(o))) return *v;
    }
    return def;
}

// Null when the key is absent or when std::get_if finds the stored value holds another alternative
// than V.
template <class V>
const V* FeatureOf(const QzObjectData& d, const std::string& key) {
    auto it = d.features.find(key);
    if (it == d.features.end()) return nullptr;
    return std::get_if<V>(&it->second);
}

// localOnly reads just this object and ignores level; otherwise the value is inherited from the
// start level upward.
template <class V>
V FeatureRead(const CPO_QZ* self, const std::string& key, const V& def, long level, bool localOnly) {
    if (localOnly) {
        const V* v = FeatureOf<V>(HostData(self), key);
        return v ? *v : def;
    }
    return InheritedValue<V>(self, level, def, [&](const QzObjectData& d) { return FeatureOf<V>(d, key); });
}
}  // namespace

CPO_QZ::CPO_QZ() : m_d(nullptr) {
    // The record is held until the object is whole: a throw below (no memory
    // for the GUID, say) runs no destructor of ours, so the record's own one
    // must take it out of the host's indexes.
    auto d = std::make_unique<QzObjectData>();
    d->self = this;
    d->serial = ++g_nextSerial;
    d->guid = qzi::NewGuid();
    // m_d is set before registering, so the object already has its record when the host indexes
    // it; ownership passes to m_d only after Register returned.
    m_d = d.get();
    qzi::Register(this);
    d.release();
}

CPO_QZ::~CPO_QZ() {
    // Deleted directly rather than through the host: take the subtree down
    // here so no child outlives its parent.
    if (!m_d->beingDeleted) {
        // The flag is raised first, so CreateAndGetLo, AddLO, ChildRun and SetGUID see the object
        // as going away while its subtree is taken down.
        m_d->beingDeleted = true;
        qzi::Unregister(this);
        while (!m_d->children.empty()) qzi::DeleteTree(m_d->children.back().obj);
        qzi::Detach(this);
        // Every entry of this object is removed from the run stack, not just the last one.
        auto& st = Scene().runStack;
        st.erase(std::remove(st.begin(), st.end(), this), st.end());
    }
    // Runs on both paths, also when the host already raised beingDeleted before deleting.
    Scene().genlineRequesters.Remove(*m_d);
    delete m_d;
}

// Base behaviour: a run goes to the host kind's run.
void CPO_QZ::Run() { qzi::HostKindRun(this); }
// Returning false means the move is not refused, so MoveObject keeps the position it already set.
bool CPO_QZ::SetActionMove(long, const double*) { return false; }
bool CPO_QZ::EvaluateData4Print(CQzExportViewData*, double[4][4]) { return true; }
bool CPO_QZ::SetAlignByDrop(long, double[4][4]) { return false; }
void CPO_QZ::PreFirstRun() {}

// Only counts the calls; the argument is ignored.
void CPO_QZ::_SetQzMcIntern(CQzMc*) { ++Workspace().setQzMcInternCalls; }

// --- values ---
void CPO_QZ::AddString(long i, const std::string& v, bool ow) { Put(*m_d, QzGroup::Strings, m_d->strings, i, v, ow); }
void CPO_QZ::AddLong(long i, long v, bool ow) { Put(*m_d, QzGroup::Longs, m_d->longs, i, v, ow); }
void CPO_QZ::AddDouble(long i, double v, bool ow) { Put(*m_d, QzGroup::Doubles, m_d->doubles, i, v, ow); }
// Local getters read this object's own map only; nothing is inherited.
std::string CPO_QZ::GetStringLocal(long i, const std::string& def) const { return GetOr(m_d->strings, i, def); }
long CPO_QZ::GetLongLocal(long i, long def) const { return GetOr(m_d->longs, i, def); }
double CPO_QZ::GetDoubleLocal(long i, double def) const { return GetOr(m_d->doubles, i, def); }

// Inherited lookup: level picks the ancestor where the search starts, so level 1 skips this
// object's own value.
std::string CPO_QZ::GetStringGlobal(long i, const std::string& def, long level) const {
    return InheritedValue<std::string>(this, level, def, [i](const QzObjectData& d) -> const std::string* {
        auto it = d.strings.find(i);
        return it == d.strings.end() ? nullptr : &it->second;
    });
}
long CPO_QZ::GetLongGlobal(long i, long def, long level) const {
    return InheritedValue<long>(this, level, def, [i](const QzObjectData& d) -> const long* {
        auto it = d.longs.find(i);
        return it == d.longs.end() ? nullptr : &it->second;
    });
}
double CPO_QZ::GetDoubleGlobal(long i, double def, long level) const {
    return InheritedValue<double>(this, level, def, [i](const QzObjectData& d) -> const double* {
        auto it = d.doubles.find(i);
        return it == d.doubles.end() ? nullptr : &it->second;
    });
}
// Exists checks look at this object only, never at ancestors.
bool CPO_QZ::ExistsStringLocal(long i) const { return m_d->strings.count(i) > 0; }
bool CPO_QZ::ExistsLongLocal(long i) const { return m_d->longs.count(i) > 0; }
bool CPO_QZ::ExistsDoubleLocal(long i) const { return m_d->doubles.count(i) > 0; }
void CPO_QZ::DelString(long i) { Erase(*m_d, QzGroup::Strings, m_d->strings, i); }
void CPO_QZ::DelLong(long i) { Erase(*m_d, QzGroup::Longs, m_d->longs, i); }
void CPO_QZ::DelDouble(long i) { Erase(*m_d, QzGroup::Doubles, m_d->doubles, i); }

// --- temporaries ---
void CPO_QZ::AddStringTemp(long i, const std::string& v) { Put(*m_d, QzGroup::StringsTemp, m_d->stringsTemp, i, v, true); }
// Temporaries always overwrite, but an equal value still causes no touch.
void CPO_QZ::AddLongTemp(long i, long v) { Put(*m_d, QzGroup::LongsTemp, m_d->longsTemp, i, v, true); }
void CPO_QZ::AddDoubleTemp(long i, double v) { Put(*m_d, QzGroup::DoublesTemp, m_d->doublesTemp, i, v, true); }
std::string CPO_QZ::GetStringTemp(long i, const std::string& def) const { return GetOr(m_d->stringsTemp, i, def); }
long CPO_QZ::GetLongTemp(long i, long def) const { return GetOr(m_d->longsTemp, i, def); }
double CPO_QZ::GetDoubleTemp(long i, double def) const { return GetOr(m_d->doublesTemp, i, def); }
bool CPO_QZ::ExistsStringTemp(long i) const { return m_d->stringsTemp.count(i) > 0; }
bool CPO_QZ::ExistsLongTemp(long i) const { return m_d->longsTemp.count(i) > 0; }
bool CPO_QZ::ExistsDoubleTemp(long i) const { return m_d->doublesTemp.count(i) > 0; }
void CPO_QZ::DelStringTemp(long i) { Erase(*m_d, QzGroup::StringsTemp, m_d->stringsTemp, i); }
void CPO_QZ::DelLongTemp(long i) { Erase(*m_d, QzGroup::LongsTemp, m_d->longsTemp, i); }
void CPO_QZ::DelDoubleTemp(long i) { Erase(*m_d, QzGroup::DoublesTemp, m_d->doublesTemp, i); }

// --- keys ---
void CPO_QZ::AddKey(long k) {
    // Only a new key is a write; adding one twice touches Keys once.
    if (m_d->keys.count(k)) return;
    qzi::Touch(*m_d, QzGroup::Keys);
    m_d->keys.insert(k);
}
void CPO_QZ::DelKey(long k) { Erase(*m_d, QzGroup::Keys, m_d->keys, k); }
bool CPO_QZ::IfIsKey(long k) const { return m_d->keys.count(k) > 0; }
// Builds a new std::set, so callers get their own copy of the keys.
std::set<long> CPO_QZ::GetKeys() const { return {m_d->keys.begin(), m_d->keys.end()}; }

// --- features ---
void CPO_QZ::F_SS(const std::string& key, const std::string& v) { PutFeature(*m_d, key, v); }
void CPO_QZ::F_SL(const std::string& key, long v) { PutFeature(*m_d, key, v); }
void CPO_QZ::F_SD(const std::string& key, double v) { PutFeature(*m_d, key, v); }
// The trailing bool is ignored by all three feature getters.
std::string CPO_QZ::F_GS(const std::string& key, const std::string& def, long level, bool localOnly, bool) const {
    return FeatureRead<std::string>(this, key, def, level, localOnly);
}
long CPO_QZ::F_GL(const std::string& key, long def, long level, bool localOnly, bool) const {
    return FeatureRead<long>(this, key, def, level, localOnly);
}
double CPO_QZ::F_GD(const std::string& key, double def, long level, bool localOnly, bool) const {
    return FeatureRead<double>(this, key, def, level, localOnly);
}
void CPO_QZ::FeatureDelFeature(const std::string& key) { Erase(*m_d, QzGroup::Features, m_d->features, key); }
bool CPO_QZ::FeatureExists(const std::string& key) const { return m_d->features.count(key) > 0; }

// --- children ---
CPO_QZ* CPO_QZ::CreateAndGetLo(long, long main, long sub, long) {
    // An existing child at main/sub is reused and marked requested; HostBaseRun clears requested
    // on generated children, so a run that wants to keep such a child asks for it again here.
    if (CPO_QZ* c = qzi::ChildAt(this, main, sub)) {
        qzi::MarkRequested(this, c);
        return c;
    }
    // No new child is made for an object being deleted; that case falls through to the log line
    // and null.
    if (!m_d->beingDeleted) {
        if (qzi::OwnedObject obj = qzi::MakeChild("CreateAndGetLo", this, QzKind::Placeholder, "_global", main, sub)) {
            CPO_QZ* child = qzi::Attach(this, std::move(obj), main, sub, false);
            qzi::MarkRequested(this, child);
            return child;
        }
    }
    // Logged both when the object is being deleted and when MakeChild gives nothing back.
    Trakon_File2("CPO_QZ::CreateAndGetLo", "FEHLER/Error konnte LO nicht erzeugen!!! Kind %ld|%ld fuer %ld|%s", main,
                 sub, GetClassId(), I(false).c_str());
    return nullptr;
}

bool CPO_QZ::CheckIfChildIsBorn(long main, long sub) const { return qzi::ChildAt(this, main, sub) != nullptr; }

bool CPO_QZ::AddLO(CPO_QZ* obj, long main, long sub) {
    // Refused for null, a child that already has a parent, the object itself, a taken main/sub
    // slot or a parent being deleted.
    if (!obj || m_d->beingDeleted || obj->GetParent() || obj == this || CheckIfChildIsBorn(main, sub)) return false;
    if (qzi::RefuseTooDeep("AddLO", this, obj->GetClassId(), main, sub)) return false;
    qzi::Attach(this, obj, main, sub, false);
    return true;
}

CPO_QZ* CPO_QZ::CreateOrGetChildLO(long main, long sub, long kind, const std::string& manufacturer) {
    // Creation goes through the main controller, which also gets this object as parent.
    return GetQzMc()->CreateOrGetChildLO(main, sub, this, kind, manufacturer, nullptr);
}

// Returns the lowest free sub index from 0 up. Example: with subs 0, 1 and 3 born, the result is
// 2.
long CPO_QZ::GetFreeAufrufIndexSchluessel(long main) const {
    long sub = 0;
    while (CheckIfChildIsBorn(main, sub)) ++sub;
    return sub;
}

// Only sets the mark; the parent's ChildRun deletes marked children.
void CPO_QZ::SetDeleteThisLoNextRunFromParentOrCheckToDo(bool mark) { m_d->deleteMark = mark; }
bool CPO_QZ::IsMarkedForDeletion() const { return m_d->deleteMark; }
CPO_QZ* CPO_QZ::GetParent() const { return m_d->parent; }
long CPO_QZ::GetChildCount() const { return static_cast<long>(m_d->children.size()); }
// Out-of-range indexes give null instead of failing.
CPO_QZ* CPO_QZ::GetChild(long i) const {
    if (i < 0 || i >= GetChildCount()) return nullptr;
    return m_d->children[static_cast<size_t>(i)].obj;
}
CPO_QZ* CPO_QZ::GetFirstChild() const { return GetChild(0); }
CPO_QZ* CPO_QZ::GetChildAt(long main, long sub) const { return qzi::ChildAt(this, main, sub); }
// Returns a copy of the child list, so callers can keep it while children change.
std::vector<CPO_QZ*> CPO_QZ::GetChildren() const { return m_d->childPtrs; }
std::vector<CPO_QZ*>::const_iterator CPO_QZ::begin() const { return m_d->childPtrs.begin(); }
std::vector<CPO_QZ*>::const_iterator CPO_QZ::end() const { return m_d->childPtrs.end(); }
long CPO_QZ::GetMainIndex() const { return m_d->main; }
long CPO_QZ::GetSubIndex() const { return m_d->sub; }

void CPO_QZ::ChildRun(long) {
    // Cuts the run stack at this object, dropping it and every entry pushed after it.
    auto& st = Scene().runStack;
    auto it = std::find(st.begin(), st.end(), this);
    if (it != st.end()) st.erase(it, st.end());

    // Slots are copied first because DeleteTree changes children while the loops run; each child
    // is looked up again by main/sub since an earlier deletion may have removed it.
    std::vector<std::pair<long, long>> pairs;
    for (const auto& c : m_d->children) pairs.emplace_back(c.main, c.sub);

    for (const auto& [m, s] : pairs) {
        CPO_QZ* c = qzi::ChildAt(this, m, s);
        if (c && c->IsMarkedForDeletion()) qzi::DeleteTree(c);
    }
    // Second pass: generated children made by this object and not asked for again since
    // HostBaseRun are removed.
    for (const auto& [m, s] : pairs) {
        CPO_QZ* c = qzi::ChildAt(this, m, s);
        if (!c) continue;
        const QzObjectData& cd = HostData(c);
        if (cd.origin == QzOrigin::Generated && cd.creatorGuid == m_d->guid && !cd.requested) qzi::DeleteTree(c);
    }
    // Slots are read again after the deletions so only surviving children run, in their list
    // order.
    pairs.clear();
    for (const auto& c : m_d->children) pairs.emplace_back(c.main, c.sub);
    for (const auto& [m, s] : pairs) {
        // A child's run may start this object's deletion; the loop then stops before touching its
        // children.
        if (m_d->beingDeleted) return;
        if (CPO_QZ* c = qzi::ChildAt(this, m, s)) qzi::Dispatch(c);
    }
}

void CPO_QZ::CallRun() { qzi::Dispatch(this); }
// Clears the animation steps without touching any group.
void CPO_QZ::AnimationReset() { m_d->animation.clear(); }
void CPO_QZ::AnimationAddTranslation(double dx, double dy, double dz, double a, double b, double c) {
    m_d->animation.push_back({dx, dy, dz, a, b, c});
}
const std::vector<QzAnimationStep>& CPO_QZ::GetAnimation() const { return m_d->animation; }

// --- plain geometry fields ---
double CPO_QZ::GetDimX() const { return m_d->dim[0]; }
double CPO_QZ::GetDimY() const { return m_d->dim[1]; }
double CPO_QZ::GetDimZ() const { return m_d->dim[2]; }
double CPO_QZ::GetPosX() const { return m_d->pos[0]; }
double CPO_QZ::GetPosY() const { return m_d->pos[1]; }
double CPO_QZ::GetPosZ() const { return m_d->pos[2]; }
double CPO_QZ::GetRotX() const { return m_d->rot[0]; }
double CPO_QZ::GetRotY() const { return m_d->rot[1]; }
double CPO_QZ::GetRotZ() const { return m_d->rot[2]; }
void CPO_QZ::SetDim(double x, double y, double z) {
    // Each axis is set separately, so each changed axis touches Geometry and marks the index
    // resized.
    SetDimX(x);
    SetDimY(y);
    SetDimZ(z);
}
void CPO_QZ::SetDimX(double v) {
    // The spatial index is told only when the value really changed.
    if (SetNumber(*m_d, m_d->dim[0], v)) m_d->spatial.MarkResized();
}
void CPO_QZ::SetDimY(double v) {
    if (SetNumber(*m_d, m_d->dim[1], v)) m_d->spatial.MarkResized();
}
void CPO_QZ::SetDimZ(double v) {
    if (SetNumber(*m_d, m_d->dim[2], v)) m_d->spatial.MarkResized();
}
void CPO_QZ::SetPos(double x, double y, double z) {
    SetPosX(x);
    SetPosY(y);
    SetPosZ(z);
}
void CPO_QZ::SetPos(const CQzPoint3D& p) { SetPos(p.x, p.y, p.z); }
void CPO_QZ::SetPosX(double v) {
    if (SetNumber(*m_d, m_d->pos[0], v)) m_d->spatial.MarkMoved();
}
void CPO_QZ::SetPosY(double v) {
    if (SetNumber(*m_d, m_d->pos[1], v)) m_d->spatial.MarkMoved();
}
void CPO_QZ::SetPosZ(double v) {
    if (SetNumber(*m_d, m_d->pos[2], v)) m_d->spatial.MarkMoved();
}
void CPO_QZ::SetRot(double rx, double ry, double rz) {
    // Both are set whatever the first one did.
    const bool turnedX = SetNumber(*m_d, m_d->rot[0], rx);
    const bool turnedY = SetNumber(*m_d, m_d->rot[1], ry);
    if (turnedX || turnedY) m_d->spatial.MarkMoved();
    // Z goes through its own setter and marks the move only when it changed.
    SetRotZ(rz);
}
void CPO_QZ::SetRotZ(double rz) {
    if (SetNumber(*m_d, m_d->rot[2], rz)) m_d->spatial.MarkMoved();
}

// --- identity ---
long CPO_QZ::GetClassId() const { return m_d->classId; }
void CPO_QZ::SetClassId(long id) {
    // An unchanged class id is neither written nor bumped.
    if (id == m_d->classId) return;
    m_d->classId = id;
    m_d->spatial.MarkResized();  // the index files objects by class
    qzi::Bump(*m_d);
}
std::string CPO_QZ::GetGUID() const { return m_d->guid; }
void CPO_QZ::SetGUID(const std::string& guid) {
    // An empty or unchanged GUID is ignored.
    if (guid.empty() || guid == m_d->guid) return;
    // The new text is made before the old entry goes, so a failure leaves
    // the object under its old GUID.
    QzGuidText text;
    text = guid;
    // An object being deleted is not registered under the new GUID, only taken out under the old
    // one.
    if (!m_d->beingDeleted) qzi::RegisterAs(this, guid);
    qzi::Unregister(this);
    m_d->guid = std::move(text);
    qzi::Bump(*m_d);
}
void CPO_QZ::SetTypeText(const std::string& text) {
    if (text == m_d->typeText) return;
    m_d->typeText = text;
    qzi::Bump(*m_d);
}
std::string CPO_QZ::GetTypeText() const { return m_d->typeText; }
void CPO_QZ::SetManufacturerName(const std::string& name) { m_d->manufacturerName = name; }
std::string CPO_QZ::GetManufacturerName() const { return m_d->manufacturerName; }
std::string CPO_QZ::I(bool withGuid) const {
    // Uses the type text, or the class id when it is empty. Example: empty type text, class id 42
    // and withGuid true give "42" followed by a space and the GUID.
    std::string s = m_d->typeText.empty() ? std::to_string(m_d->classId) : m_d->typeText.str();
    if (withGuid) s += " " + m_d->guid.str();
    return s;
}
bool CPO_QZ::IsHostKind() const {
    // Compares against "_global", the same text CreateAndGetLo passes for its placeholders.
    static const QzAtom global("_global");
    return m_d->manufacturerName == global;
}

// --- conflicts, tables, members ---
void CPO_QZ::RedBoxAddEntry(const std::string& key) { AddOnce(*m_d, QzGroup::RedBox, m_d->redBox, key); }
const std::vector<std::string>& CPO_QZ::RedBoxGetEntries() const { return m_d->redBox; }
void CPO_QZ::RedBoxClear() { ClearList(*m_d, QzGroup::RedBox, m_d->redBox); }
// The writable members are handed out as pointers: handing one out counts as
// a write, and the next look tells whether anything really changed.
CTableContainerString* CPO_QZ::GetTableContainer() {
    qzi::Touch(*m_d, QzGroup::Tables);
    return &m_d->tables;
}
const CTableContainerString* CPO_QZ::GetTableContainer() const { return &m_d->tables; }
CGraphicObject* CPO_QZ::GetGraphicObject() {
    qzi::Touch(*m_d, QzGroup::Graphic);
    return &m_d->graphic;
}
CGenLines* CPO_QZ::GetGenLines() {
    qzi::Touch(*m_d, QzGroup::Genlines);
    // Each hand-out also adds the object to the scene's genline requesters, which the destructor
    // removes it from.
    Scene().genlineRequesters.Add(*m_d);
    return &m_d->genlines;
}
CPolyline* CPO_QZ::GetOutline() {
    qzi::Touch(*m_d, QzGroup::Outline);
    return &m_d->outline;
}
const std::vector<std::string>& CPO_QZ::GetOrderTexts() const { return m_d->orderTexts; }
void CPO_QZ::AddOrderText(const std::string& text) { AddOnce(*m_d, QzGroup::OrderTexts, m_d->orderTexts, text); }
void CPO_QZ::ClearOrderTexts() { ClearList(*m_d, QzGroup::OrderTexts, m_d->orderTexts); }

// --- boxes ---
void CPO_QZ::AddContactBox(const QzContactBox& box) {
    // Unlike pick boxes, contact boxes are not checked for duplicates and every call touches the
    // group.
    qzi::Touch(*m_d, QzGroup::ContactBoxes);
    m_d->contactBoxes.push_back(box);
}
const std::vector<QzContactBox>& CPO_QZ::GetContactBoxes() const { return m_d->contactBoxes; }
void CPO_QZ::AddPickBox(const QzPickBox& box) {
    if (std::find(m_d->pickBoxes.begin(), m_d->pickBoxes.end(), box) != m_d->pickBoxes.end()) return;
    qzi::Touch(*m_d, QzGroup::PickBoxes);
    m_d->pickBoxes.push_back(box);
}
const std::vector<QzPickBox>& CPO_QZ::GetPickBoxes() const { return m_d->pickBoxes; }
void CPO_QZ::ClearRunBoxes() {
    // Fixed contact boxes survive a run; the rest are dropped, and all pick boxes are cleared.
    auto& b = m_d->contactBoxes;
    const auto runBox = [](const QzContactBox& c) { return !c.fixed; };
    if (std::any_of(b.begin(), b.end(), runBox)) {
        qzi::Touch(*m_d, QzGroup::ContactBoxes);
        b.erase(std::remove_if(b.begin(), b.end(), runBox), b.end());
    }
    ClearList(*m_d, QzGroup::PickBoxes, m_d->pickBoxes);
}

// --- bookkeeping ---
QzOrigin CPO_QZ::GetOrigin() const { return m_d->origin; }
std::string CPO_QZ::GetCreatorGuid() const { return m_d->creatorGuid; }
bool CPO_QZ::IsBeingDeleted() const { return m_d->beingDeleted; }
bool CPO_QZ::IsLocked() const { return m_d->locked; }
void CPO_QZ::SetLocked(bool locked) { m_d->locked = locked; }

void CPO_QZ::HostBaseRun() {
    // The push here is what ChildRun later cuts back to.
    Scene().runStack.push_back(this);
    // MoveObject compares this counter before and after SetActionMove to learn whether the move
    // already ran the object.
    ++m_d->baseRuns;
    for (const auto& c : m_d->children) {
        QzObjectData& cd = HostData(c.obj);
        // Cleared so that generated children not asked for again during this run are removed by
        // ChildRun.
        if (cd.origin == QzOrigin::Generated && cd.creatorGuid == m_d->guid) cd.requested = false;
    }
    RedBoxClear();
    ClearRunBoxes();
    ClearOrderTexts();
    for (const auto& c : m_d->children) {
        // Host-kind children lose their conflict entries and order texts too; their boxes are
        // kept.
        if (c.obj->IsHostKind()) {
            c.obj->RedBoxClear();
            c.obj->ClearOrderTexts();
        }
    }
}

// --- class layer ---
CPO_RV::CPO_RV() = default;
CPO_RV::~CPO_RV() = default;
// The class layer's run is only the host base run.
void CPO_RV::Run() { HostBaseRun(); }
bool CPO_RV::EvaluateData4Print(CQzExportViewData*, double[4][4]) { return true; }
long CPO_RV::GetFittingMasterInsertmode() const { return HostData(this).fittingInsertMode; }
void CPO_RV::SetFittingMasterInsertmode(long mode) { HostData(this).fittingInsertMode = mode; }

CPO_MASTERPO::CPO_MASTERPO() = default;
CPO_MASTERPO::~CPO_MASTERPO() = default;
void CPO_MASTERPO::Run() {
    // Each GetTableContainer call touches Tables, so this run always counts as a table write even
    // when all six tables exist.
    HostBaseRun();
    // Pieces always have their neighbour tables once they have run.
    for (const char* name : {"Nachbarn_Links", "Nachbarn_Rechts", "Nachbarn_Oben", "Nachbarn_Unten", "Nachbarn_Vorne",
                             "Nachbarn_Hinten"})
        if (!GetTableContainer()->GetTablePointer(name)) GetTableContainer()->CreateTable(name);
}
bool CPO_MASTERPO::EvaluateData4Print(CQzExportViewData*, double[4][4]) { return true; }
long CPO_MASTERPO::GetRangeInMainGroupID() const {
    // Linear search by GUID; the first entry that matches gives the group, and 0 means the object
    // is not listed.
    const CQzRangeInList& list = Scene().rangeIn;
    for (long i = 0; i < list.GetCount(); ++i) {
        const CQzRangeInEntry* e = list.GetEntry(i);
        if (e && e->guid == GetGUID()) return e->group;
    }
    return 0;
}

OIF_QZ_DimEdit::OIF_QZ_DimEdit() = default;
void OIF_QZ_DimEdit::SetDimEditGeometry(long a, long b, const CQzPoint3D& p1, const CQzPoint3D& p2,
                                        const CQzPoint3D& p5, const CQzPoint3D& start, const CQzPoint3D& end,
                                        const CQzPoint3D& textPoint, const CQzPoint3D& vector, double length,
                                        long pickLevel, double textSize) {
    // All values are stored exactly as given, without any check.
    m_geo.a = a;
    m_geo.b = b;
    m_geo.p1 = p1;
    m_geo.p2 = p2;
    m_geo.p5 = p5;
    m_geo.start = start;
    m_geo.end = end;
    m_geo.textPoint = textPoint;
    m_geo.vector = vector;
    m_geo.length = length;
    m_geo.pickLevel = pickLevel;
    m_geo.textSize = textSize;
}
void OIF_QZ_DimEdit::SetDimEditRange(double lo, double hi) {
    // The range bounds are stored without ordering them.
    m_geo.rangeLo = lo;
    m_geo.rangeHi = hi;
}
void OIF_QZ_DimEdit::SetDimEditIds(long a, long b, long c) {
    m_geo.ids[0] = a;
    m_geo.ids[1] = b;
    m_geo.ids[2] = c;
}

// A null object is never a dimension edit.
bool IS_LO_QZ_DIMEDIT(const CPO_QZ* obj) { return obj && obj->GetClassId() == QzKind::DimEdit; }
