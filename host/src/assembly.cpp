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

// Makes the children of the rows of `name` that do not exist yet. Returns
// whether the assembly is expanded: false when the depth bound refused its
// rows. Each child is made whole before it is attached, and a row's pair is
// recorded once its child is there, so an expansion that stops half way (a
// failure) is finished by the next run instead of trusted.
bool Expand(CPO_QZ* obj, const std::string& name) {
    QzObjectData& d = HostData(obj);
    const QzAssemblyDef* def = Workspace().catalogue.Assembly(name);
    if (!def) {
        obj->DelString(1001);
        return true;
    }
    const std::string ownManufacturer = obj->GetStringGlobal(10499, "", 0);
    d.expandedPairs.clear();
    d.expandedPairs.reserve(def->rows.size());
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
        if (qzi::RefuseTooDeep("ExpandAssembly", obj, row.classId, row.main, row.sub)) return false;
        std::string manufacturer = row.manufacturer;
        if (manufacturer.empty()) manufacturer = qzi::IsHostKindId(row.classId) ? "_global" : ownManufacturer;
        qzi::OwnedObject child = qzi::MakeOwnedObject(row.classId, manufacturer, obj->GetTypeText());
        if (!child) continue;
        for (long key : row.keys) child->AddKey(key);
        for (const auto& item : row.values) qzi::WriteValueItem(child.get(), item);
        if (row.classId == QzKind::Fitting) {
            child->AddString(1000, row.fittingKind, true);
            child->AddLong(2700, 1000, true);
            child->AddKey(QzKind::Fitting);
            if (!child->GetTableContainer()->GetTablePointer("QZ_LINKFITTINGS"))
                child->GetTableContainer()->CreateTable("QZ_LINKFITTINGS");
        }
        QzObjectData& cd = HostData(child.get());
        cd.hasRow = true;
        cd.rowAssembly = name;
        cd.rowMain = row.main;
        cd.rowSub = row.sub;
        qzi::Attach(obj, std::move(child), row.main, row.sub, /*planned*/ true);
        d.expandedPairs.emplace_back(row.main, row.sub);  // room reserved above
    }
    obj->AddString(1001, def->label, true);
    return true;
}

}  // namespace

void qzi::ExpandAssembly(CPO_QZ* obj) {
    if (!obj) return;
    QzObjectData& d = HostData(obj);
    const std::string name = obj->GetStringLocal(1000, "");
    if (!d.expandedOnce || name != d.expandedName) {
        // A new name replaces what the old one made; the same name not yet
        // expanded whole keeps what was made of it and adds the rest.
        if (name != d.expandedName) {
            DeleteExpanded(obj);
            d.expandedName = name;
        }
        if (name.empty()) {
            obj->DelString(1001);
            d.expandedOnce = true;
        } else {
            d.expandedOnce = Expand(obj, name);
        }
    }
    // Every run: the rows' placement against the assembly's current size.
    for (const auto& [main, sub] : d.expandedPairs) {
        CPO_QZ* child = ExpandedChild(obj, d.expandedName, main, sub);
        if (!child) continue;
        if (const QzAssemblyRow* row = Workspace().catalogue.AssemblyRow(d.expandedName, main, sub))
            Place(obj, child, *row);
    }
}
