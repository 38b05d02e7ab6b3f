// Assembly expansion: a 30000 object builds its children from the catalogue
// definition named by its text 1000 and keeps them sized to itself.
#include "host_internal.h"

namespace {

// The child at a recorded pair, provided it is still the one this assembly made.
CPO_QZ* ExpandedChild(CPO_QZ* obj, const std::string& name, long main, long sub) {
    CPO_QZ* child = qzi::ChildAt(obj, main, sub);
    if (!child) return nullptr;
    const QzObjectData& d = HostData(child);
    if (!d.hasRow || d.rowAssembly != name || d.rowMain != main || d.rowSub != sub) return nullptr;
    return child;
}

double Evaluate(const std::string& cell, double W, double D, double H, double emptyValue) {
    if (cell.empty()) return emptyValue;
    QzLinearForm f;
    if (!QzParseLinearForm(cell, f)) return emptyValue;
    return f.Eval(W, D, H);
}

void Place(CPO_QZ* obj, CPO_QZ* child, const QzAssemblyRow& row) {
    const double W = obj->GetDimX(), D = obj->GetDimY(), H = obj->GetDimZ();
    child->SetPos(Evaluate(row.place[0], W, D, H, 0.0), Evaluate(row.place[1], W, D, H, 0.0),
                  Evaluate(row.place[2], W, D, H, 0.0));
    child->SetDim(Evaluate(row.place[3], W, D, H, W), Evaluate(row.place[4], W, D, H, D),
                  Evaluate(row.place[5], W, D, H, H));
    child->SetRot(row.rot[0], row.rot[1], row.rot[2]);
}

void DeleteExpanded(CPO_QZ* obj) {
    QzObjectData& d = HostData(obj);
    for (const auto& [main, sub] : d.expandedPairs)
        if (CPO_QZ* child = ExpandedChild(obj, d.expandedName, main, sub)) qzi::DeleteTree(child);
    d.expandedPairs.clear();
}

void Expand(CPO_QZ* obj, const std::string& name) {
    QzObjectData& d = HostData(obj);
    const QzAssemblyDef* def = Workspace().catalogue.Assembly(name);
    if (!def) {
        obj->DelString(1001);
        return;
    }
    const std::string ownManufacturer = obj->GetStringGlobal(10499, "", 0);
    for (const QzAssemblyRow& row : def->rows) {
        if (ExpandedChild(obj, name, row.main, row.sub)) {
            // Already made from this row (e.g. read from a scene file): keep it.
            d.expandedPairs.emplace_back(row.main, row.sub);
            continue;
        }
        if (qzi::ChildAt(obj, row.main, row.sub)) {
            // A pair already taken by an object the user put there stays his.
            qzi::AppendLog("assembly " + name + ": pair " + std::to_string(row.main) + "/" +
                           std::to_string(row.sub) + " is taken, row skipped");
            continue;
        }
        std::string manufacturer = row.manufacturer;
        if (manufacturer.empty()) manufacturer = qzi::IsHostKindId(row.classId) ? "_global" : ownManufacturer;
        CPO_QZ* child = qzi::MakeObject(row.classId, manufacturer, obj->GetTypeText());
        if (!child) continue;
        qzi::Attach(obj, child, row.main, row.sub, /*planned*/ true);
        for (long key : row.keys) child->AddKey(key);
        for (const auto& item : row.values) qzi::WriteValueItem(child, item);
        if (row.classId == QzKind::Fitting) {
            child->AddString(1000, row.fittingKind, true);
            child->AddLong(2700, 1000, true);
            child->AddKey(QzKind::Fitting);
            if (!child->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS"))
                child->GetTableContainer()->CreateTable("QZ_LINKFITTINGS");
        }
        QzObjectData& cd = HostData(child);
        cd.hasRow = true;
        cd.rowAssembly = name;
        cd.rowMain = row.main;
        cd.rowSub = row.sub;
        d.expandedPairs.emplace_back(row.main, row.sub);
    }
    obj->AddString(1001, def->label, true);
}

}  // namespace

void qzi::ExpandAssembly(CPO_QZ* obj) {
    if (!obj) return;
    QzObjectData& d = HostData(obj);
    const std::string name = obj->GetStringLocal(1000, "");
    if (!d.expandedOnce || name != d.expandedName) {
        DeleteExpanded(obj);
        d.expandedName = name;
        d.expandedOnce = true;
        if (name.empty())
            obj->DelString(1001);
        else
            Expand(obj, name);
    }
    // Every run: the rows' placement against the assembly's current size.
    for (const auto& [main, sub] : d.expandedPairs) {
        CPO_QZ* child = ExpandedChild(obj, d.expandedName, main, sub);
        if (!child) continue;
        if (const QzAssemblyRow* row = Workspace().catalogue.AssemblyRow(d.expandedName, main, sub))
            Place(obj, child, *row);
    }
}
