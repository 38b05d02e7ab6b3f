#pragma once
// Shared scene pieces of the CDaUtil tests: a clean host with the module bound,
// and a caller object whose run does what a module class's body would do with
// CDaUtil (host base run, the calls, ChildRun), so that runs sweep as they do
// for the real classes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CDaUtil.h"
#include "core/entry_points.h"
#include "core/keys.h"
#include "core/module_numbers.h"
#include "module_test.h"
#include "test_support.h"

namespace da_util_test {

using Files = std::map<std::string, std::string>;

class ScriptedPiece : public CPO_MASTERPO {
public:
    std::function<void(CPO_QZ&)> body;
    void Run() override {
        CPO_MASTERPO::Run();
        if (body) body(*this);
        ChildRun(0);
    }
};

inline CPO_QZ* SceneRoot() { return GetQzMc()->PointerGetScenePointer(); }

// A caller under the scene root at (main, 0) with manufacturer, model and size.
inline ScriptedPiece* AddScriptedPiece(long mainIndex, const std::string& model = "M1", double w = 600.0,
                                       double d = 580.0, double h = 2000.0) {
    auto* piece = new ScriptedPiece();
    EXPECT_TRUE(SceneRoot()->AddLO(piece, mainIndex, 0));
    piece->AddString(pelvok::val::MANUFACTURER, pelvok::names::MANUFACTURER, true);
    piece->AddString(pelvok::val::MODEL, model, true);
    piece->SetDim(w, d, h);
    return piece;
}

// The objects of class `classId` in the subtree of `obj`, itself included, in
// the tree's order.
inline void CollectOfClass(CPO_QZ* obj, long classId, std::vector<CPO_QZ*>& found) {
    if (obj->GetClassId() == classId) found.push_back(obj);
    for (CPO_QZ* child : obj->GetChildren()) CollectOfClass(child, classId, found);
}

using pelvok_test::HasConflict;

class DaUtilTest : public pelvok_test::ModuleTest {
protected:
    // Runs the object as the host does and returns the tree afterwards.
    static std::string RunAndSnapshot(CPO_QZ* obj) {
        QzHost::Instance().RunObject(obj);
        return QzHost::Instance().Snapshot();
    }
};

}  // namespace da_util_test
