#pragma once
#include <string>

#include "core/C_MASTER_PO.h"
#include "objects/planning/korpus_common.h"

// The carcase of the FILK line: stands on its plinth or hangs on the wall,
// is divided into compartments by middle sides, may carry a cover plate and a
// visible rear wall, and maps its rear-wall colour to what a wall-hung or a
// standing carcase allows.
//
// The run is a fixed order of steps over one run state; each step reads what
// the steps before it settled.
class C_PO_KORPUS_FILK : public C_MASTER_PO {
public:
    C_PO_KORPUS_FILK();

    void Run() override;
    bool SetAlignByDrop(long side, double matrix[4][4]) override;

private:
    // What one run works with. The finishes are read once at the start; the
    // rear-wall variant is the one this run builds, which a wall-hung carcase
    // replaces by the variant the table fixes for it.
    struct RunState {
        std::string manufacturer, model, type, constructionType;
        // Finishes 500, 501, 502, 504, 506 and 514.
        std::string bodyColour, rearVariant, plinthVariant, wallMounting, coverVariant, rearColour;
        // Keys of finishes 500, 501, 503, 504, 507, 514, 518 and 538.
        long keyBody = 0, keyRearVariant = 0, keyPlinthColour = 0, keyWallMounting = 0, keyCoverFinish = 0,
             keyRearColour = 0, keyCoverGlass = 0, keyVeneer = 0;
        // Families of the body colour and of the rear-wall colour.
        std::string familyBody, familyRearColour;

        double maxHanging = 0;  // the widest carcase that may hang
        pelvok::korpus::Placement placement;
        bool wallHung = false;       // raised with nothing below
        double appliedDistance = 0;  // the wall distance the carcase stands off by

        double width = 0, depth = 0, height = 0;
        double thickness = 0;  // of the sides, the top and the middle sides
        bool noCover = false;
        bool left = false, right = false, above = false;  // touching carcases
        double coverHeight = 0;

        std::string mode;           // the carcase mode the rear-wall colour follows
        std::string graphicSuffix;  // of the rear wall
        std::string mappedRearColour;
    };

    void RunBody();

    void Prepare(RunState& run);
    void StandOrHang(RunState& run);
    void WallDistance(RunState& run);
    void Material(RunState& run);
    void CoverPlateKeys(const RunState& run);
    void Compartments(const RunState& run);
    void ContactBoxes(const RunState& run);
    void Neighbours(RunState& run);
    void Plinth(const RunState& run);
    void CoverPlate(RunState& run);

    // Carcase mode and rear-wall variant.
    void CarcaseMode(RunState& run);
    void WallHungMode(RunState& run, const std::string& wallHungVariant);
    void WallMounting(const RunState& run);
    void OffWallMode(RunState& run);
    void KeepUsersRearVariant(const RunState& run);

    void RearWallColour(RunState& run);
    std::string RueckwandfarbeLokalAbbilden(const RunState& run, const std::string& offered, bool colourPicker);
    void RearWallFeatures(const RunState& run);
    void RearWallTextures(const RunState& run);
    void VisibleRearWall(const RunState& run);
    void ConnectionScrews(const RunState& run);
    void Colours(const RunState& run);

    // The carcase-type table's rows of this carcase.
    std::string CtpText(const std::string& column, const std::string& entry, const std::string& part);
    double CtpDouble(const std::string& column, double def, const std::string& entry, const std::string& part);
};
