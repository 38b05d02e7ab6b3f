/*
 * Builds a flap front by running the hinged-door sequence with its own steps: the flap reads
 * finishes without the door flag and maps its front type through its own table entry, inherits
 * veneer, scans only front and rear types with a back, and keeps a depth of at least 150. It
 * always has its bottom hinge, so never becomes a double door, and both mirrored and plain
 * both-sided become one both-sided kind. After the compartment it adds the stop the open flap
 * rests on, and prices one article with a rear surcharge when it has a rear face.
 */
#include "objects/shelving/C_PO_VAZ_REGALFRONT_KLAPPE.h"

#include "core/CDaUtil.h"
#include "core/da_util_support.h"
#include "core/keys.h"
#include "core/run_frame.h"

using namespace pelvok;

namespace {

const std::string FLAP_TYPE_ENTRY = "RegalfrontKlappe";
constexpr double LEAST_FLAP_DEPTH = 150.0;
const std::string HINGE_BELOW = "U";

// The stop the flap rests on when open.
const std::string STOP_GRAPHIC = "Grafik_RegalbodenKlappe";
const std::string STOP_ENTRY = "KlappenAnschlagBoden";
constexpr double STOP_DEFAULT_HEIGHT = 22.0;
constexpr long STOP_MAIN = 8784, STOP_SUB = 5854;

constexpr long FLAP_ARTICLE_LONG = -1;
constexpr pelvok::da_util::ChildPair REAR_FLAP_SURCHARGE{884545, 132};

const std::string PRINT_FLAP = "KL";
constexpr double PRINT_FLAP_SHIFT = 100.0;

constexpr C_PO_VAZ_REGALFRONT_DREHTUER::Layout FLAP_LAYOUT{651, 45, 5445, 514, PRINT_FLAP_SHIFT};

}  // namespace

C_PO_VAZ_REGALFRONT_KLAPPE::C_PO_VAZ_REGALFRONT_KLAPPE()
    : C_PO_VAZ_REGALFRONT_DREHTUER(cls::C_PO_VAZ_REGALFRONT_KLAPPE) {}

void C_PO_VAZ_REGALFRONT_KLAPPE::Run() {
    RunFrame(__LINE__, "C_PO_VAZ_REGALFRONT_KLAPPE::Run", [&] { RunBody(); });
}

const C_PO_VAZ_REGALFRONT_DREHTUER::Layout& C_PO_VAZ_REGALFRONT_KLAPPE::Parts() const { return FLAP_LAYOUT; }

void C_PO_VAZ_REGALFRONT_KLAPPE::ReadFrontFinishes(RunState& run) {
    run.finishes = shelving_fronts::ReadFinishes(this, false);
    // The door's front type name is replaced by the flap's mapping before any step compares it.
    run.finishes.frontType = shelving_fronts::MappedFrontType(this, FLAP_TYPE_ENTRY, run.finishes.frontType);
}

void C_PO_VAZ_REGALFRONT_KLAPPE::ReadVeneer(RunState& run) {
    shelving_fronts::ApplyInheritedVeneer(this, run.finishes);
}

bool C_PO_VAZ_REGALFRONT_KLAPPE::ScansInFront(const std::string& t) const {
    return t == shelving_fronts::FRONT_WITH_BACK;
}

bool C_PO_VAZ_REGALFRONT_KLAPPE::ScansBehind(const std::string& t) const {
    return t == shelving_fronts::REAR_WITH_BACK;
}

double C_PO_VAZ_REGALFRONT_KLAPPE::MinimumDepth() const { return LEAST_FLAP_DEPTH; }

// The width is never consulted, so a wide flap stays one piece with the bottom hinge.
void C_PO_VAZ_REGALFRONT_KLAPPE::ChooseHinge(RunState& run) { run.hinge = HINGE_BELOW; }

void C_PO_VAZ_REGALFRONT_KLAPPE::BothSided(RunState& run) const {
    const std::string& t = run.finishes.frontType;
    // Mirroring is ignored: mirrored stays false and the rear allowance becomes the front
    // allowance either way.
    if (t == shelving_fronts::BOTH_SIDED || t == shelving_fronts::BOTH_SIDED_MIRRORED) {
        run.bothSided = shelving_fronts::SUFFIX_BOTH_SIDED;
        run.rearAllowance = shelving_fronts::ALLOWANCE_FRONT;
    }
}

void C_PO_VAZ_REGALFRONT_KLAPPE::AfterCompartment(const RunState& run) {
    const double stop =
        GetQzInfoCenter()->CtpTableGetInfoValue(this, keys::DIMZ_D, STOP_DEFAULT_HEIGHT, STOP_ENTRY, "", true);
    CPO_QZ* graphic = GetDaUtil()->ErstelleBaugruppe(this, STOP_GRAPHIC, STOP_MAIN, STOP_SUB);
    graphic->SetPos(0.0, shelving_fronts::ALLOWANCE_FRONT, 0.0);
    // Spans the inner depth between the allowances, using the depth without the door's 100
    // minimum.
    graphic->SetDim(run.width, run.depth - run.rearAllowance - shelving_fronts::ALLOWANCE_FRONT, stop);
}

void C_PO_VAZ_REGALFRONT_KLAPPE::Articles(RunState& run) {
    // Looked up with no hinge and the flap's class value, rounded.
    const std::string article = Article(run, run.width, "", FLAP_ARTICLE_LONG, true);
    if (article.empty()) {
        DropArticle();
        RedBoxAddEntry(keys::ARTIKELNICHTGEFUNDEN);
        return;
    }
    KeepArticle(run, article);
    // The rear face is priced with the same article, at full width.
    if (run.BothFaces())
        RearSurcharge(article, REAR_FLAP_SURCHARGE.main, REAR_FLAP_SURCHARGE.sub, run.width, run.height);
}

std::string C_PO_VAZ_REGALFRONT_KLAPPE::PrintOwn() const { return PRINT_FLAP; }

// Both faces print the same flap code, since a flap has no hinge letter.
std::string C_PO_VAZ_REGALFRONT_KLAPPE::PrintRear() const { return PRINT_FLAP; }
