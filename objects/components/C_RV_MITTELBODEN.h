#pragma once
#include "core/C_MASTER_RV.h"

// Middle bottom of a carcase: offers its inner colour, sells itself, offers a
// floor inlay and a cable passage through itself; for the models that say so
// it is the floor of the compartment above it, with that compartment's
// lighting, back walls and cable-passage area.
class C_RV_MITTELBODEN : public C_MASTER_RV {
public:
    void Run() override;

private:
    struct RunState;
    void RunBody();
    void Read(RunState& run);
    // The texture of the inner colour; the carcase's inner colour takes the carcase colour.
    void InnerColourTexture(RunState& run);
    // The compartment above, where the model builds one.
    void Compartment(const RunState& run);
    void ThroughPassage(const RunState& run);
    // The bottom's assembly and its article.
    void Bottom(RunState& run);
};
