// What the genline parts share: finding their owners (also when some are
// gone), taking programme and finishes from the first owner, settling colour
// references, and the article query and surcharge over the part's sizes.
#include <string>
#include <vector>

#include "objects/components/genline_part_common.h"
#include "tests/objects/components/genline_fixture.h"

using namespace genline_test;
namespace cls = pelvok::cls;
namespace finish = pelvok::finish;
namespace gl = pelvok::genline;
namespace keys = pelvok::keys;
namespace val = pelvok::val;

namespace {

// The single programme row for pelvok and M1. The programme test expects the part's finish key to
// change from the bare finish number to FinishKey(...) only after TakeProgramme has written this
// model onto the part.
const std::string kProgInfo = "manufacturer;model;key;value\npelvok;M1;DA_MODELL_NR_L;3000\n";
// Families are keyed by finish number as well as text. "Eiche" is Holz under 503 but Holz_Aussen
// under 500, and a text with no row, such as "Unbekannt", gets an empty family.
const std::string kFamilies =
    "manufacturer;model;finish;text;family\n"
    "pelvok;*;503;Eiche;Holz\n"
    "pelvok;*;503;Weiss;Lack\n"
    "pelvok;*;500;Eiche;Holz_Aussen\n";
// S-1200 matches only the exact sizes 1200 x 560 x 100, which the rounding cases probe. The ROLLE
// row has * in every size column, so any sizes match it, even -1. The Rueckwand row carries a
// class number, so the test expects it for its class only and not for class 0.
const std::string kArticles =
    "manufacturer;model;class;t1;t2;t3;t4;t5;l2;t6;t7;t8;t9;t10;t11;wmin;wmax;dmin;dmax;hmin;hmax;article\n"
    "pelvok;M1;0;Sockel;;;;;*;;;;;;;1200;1200;560;560;100;100;S-1200\n"
    "pelvok;M1;22000045;Rueckwand;Artikel;;;;*;;;;;;;*;*;*;*;*;*;RW\n"
    "pelvok;M1;0;Rolle;;;;;*;;;;;;;*;*;*;*;*;*;ROLLE\n";
// Lists finish 503 as a property key of S-1200, so the surcharge test expects that article's
// surcharge to carry the part's SOCKELFARBE finish key.
const std::string kPropertyKeys = "manufacturer;model;article;finish\npelvok;M1;S-1200;503\n";

// Built fresh on each call and handed to LoadCatalogue by the tests that need catalogue data; the
// owner tests load none.
Files Catalogue() {
    return Files{{"prog_info.csv", kProgInfo},
                 {"families.csv", kFamilies},
                 {"articles.csv", kArticles},
                 {"property_keys.csv", kPropertyKeys}};
}

// Adds nothing to GenlineTest; it only gives this file's tests their own fixture name.
class GenlineCommonTest : public GenlineTest {};

// ---------------------------------------------------------------------------
// Owners

TEST_F(GenlineCommonTest, OwnersSkipRowsThatAreGoneAndKnowTheFarEnd) {
    // Each case writes three owners, deletes some and states what FindOwners must report. Rows and
    // ends are given as owner indices because the pointers are only made inside the loop.
    struct Case {
        const char* name;
        std::vector<int> gone;  // owners (0..2) deleted after the part was written
        bool table;             // the builder wrote the owner table
        std::vector<int> rows;  // expected rows
        int first;              // expected first owner, -1 none
        int last;               // expected last owner, -1 none
    } cases[] = {
        {"all there", {}, true, {0, 1, 2}, 0, 2},
        {"middle gone", {1}, true, {0, 2}, 0, 2},
        {"far end gone", {2}, true, {0, 1}, 0, -1},
        {"first gone", {0}, true, {}, -1, -1},
        {"no table", {}, false, {}, 0, -1},
    };
    // Advanced per case so each case's part gets a new sub index.
    long sub = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the host so that owners deleted by an earlier case, and that case's part, do not
        // carry over.
        pelvok_test::ResetHost();
        // Three owners side by side at x 0, 600 and 1200, written to the part in this order.
        std::vector<CPO_QZ*> owners = {Owner(1, 0), Owner(2, 600), Owner(3, 1200)};
        CPO_QZ* part = Part(cls::C_GL_SOCKEL, ++sub, 1800, 560, 100);
        // Without the owner table only the first owner's GUID is written. The "no table" case
        // therefore expects a first owner but no rows and no last owner.
        if (c.table) {
            WriteOwners(part, owners);
        } else {
            part->AddString(val::GENLINE_FIRST_OWNER, owners[0]->GetGUID(), true);
        }
        // Deleting after writing leaves the part holding GUIDs of objects that are gone. The slot
        // is set to nullptr so the expectations below never use a deleted pointer.
        for (int i : c.gone) {
            QzHost::Instance().DeleteObject(owners[static_cast<size_t>(i)]);
            owners[static_cast<size_t>(i)] = nullptr;
        }
        // The "first gone" case shows that losing the first owner empties rows as well. A gone
        // middle or far-end owner only drops out of rows, and a gone far end also leaves last
        // null.
        const gl::Owners found = gl::FindOwners(part);
        std::vector<CPO_QZ*> expectedRows;
        for (int i : c.rows) expectedRows.push_back(owners[static_cast<size_t>(i)]);
        EXPECT_EQ(found.rows, expectedRows);
        EXPECT_EQ(found.first, c.first < 0 ? nullptr : owners[static_cast<size_t>(c.first)]);
        EXPECT_EQ(found.last, c.last < 0 ? nullptr : owners[static_cast<size_t>(c.last)]);
        // FirstOwner must agree with FindOwners in every case, including when the first owner is
        // gone.
        EXPECT_EQ(gl::FirstOwner(part), found.first);
    }
}

TEST_F(GenlineCommonTest, APartNeverOwnsItself) {
    CPO_QZ* owner = Owner(1);
    CPO_QZ* part = Part(cls::C_GL_SOCKEL, 1, 600, 560, 100);
    // With the part itself first in the table there is no first owner at all; the next entry does
    // not take its place.
    WriteOwners(part, {part, owner});
    EXPECT_EQ(gl::FirstOwner(part), nullptr);
    // With the part itself last, it is dropped from rows, and last stays null rather than falling
    // back to the owner before it.
    WriteOwners(part, {owner, part});
    const gl::Owners found = gl::FindOwners(part);
    EXPECT_EQ(found.first, owner);
    EXPECT_EQ(found.rows, std::vector<CPO_QZ*>{owner});
    EXPECT_EQ(found.last, nullptr);
    // an unknown GUID is no owner either
    part->AddString(val::GENLINE_FIRST_OWNER, "{00000000-0000-0000-0000-0000000000FF}", true);
    // The first-owner GUID has just been replaced by one that matches no object, so no first owner
    // is found.
    EXPECT_EQ(gl::FindOwners(part).first, nullptr);
}

// ---------------------------------------------------------------------------
// Programme and finishes

TEST_F(GenlineCommonTest, ProgrammeComesFromTheOwnerAndItsModelKeysThePartsFinishes) {
    LoadCatalogue(Catalogue());
    CPO_QZ* owner = Owner(1);
    CPO_QZ* part = Part(cls::C_GL_SOCKEL, 1, 600, 560, 100);
    // before the model is written the part's finishes have no model number
    EXPECT_EQ(GetDaUtil()->GetAusfuehrungKey(part, finish::SOCKELFARBE), finish::SOCKELFARBE);
    // TakeProgramme reads manufacturer and model from the owner and also writes the model onto the
    // part locally. That write is what changes the finish key checked two lines below.
    const gl::Programme p = gl::TakeProgramme(part, owner);
    EXPECT_EQ(p.manufacturer, "pelvok");
    EXPECT_EQ(p.model, "M1");
    EXPECT_EQ(part->GetStringLocal(val::MODEL, ""), "M1");
    EXPECT_EQ(GetDaUtil()->GetAusfuehrungKey(part, finish::SOCKELFARBE), FinishKey(finish::SOCKELFARBE));
}

TEST_F(GenlineCommonTest, CopiedFinishAndItsFamilyFollowTheOwnerAtOnce) {
    LoadCatalogue(Catalogue());
    CPO_QZ* owner = Owner(1);
    CPO_QZ* part = Part(cls::C_GL_SOCKEL, 1, 600, 560, 100);
    gl::TakeProgramme(part, owner);
    struct Case {
        const char* colour;
        const char* family;
    } cases[] = {{"Eiche", "Holz"}, {"Weiss", "Lack"}, {"Unbekannt", ""}, {"Eiche", "Holz"}};
    // All cases run on one part, so each copy overwrites the one before. "Eiche" comes back at the
    // end to show the family follows the current copy and not an earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        SetFinish(owner, finish::SOCKELFARBE, c.colour);
        // CopyOwnerFinish returns the colour it copies and also writes it on the part under the
        // model-keyed finish key. FinishFamily can then look up that text straight away.
        EXPECT_EQ(gl::CopyOwnerFinish(part, owner, finish::SOCKELFARBE), c.colour);
        EXPECT_EQ(part->GetStringLocal(FinishKey(finish::SOCKELFARBE), "-"), c.colour);
        EXPECT_EQ(gl::FinishFamily(part, finish::SOCKELFARBE), c.family);
    }
    // the same text taken as another finish number has that finish's family
    EXPECT_EQ(gl::FinishFamilyOf(part, finish::AUSSENSEITENFARBE, "Eiche"), "Holz_Aussen");
    // FinishFamilyOf takes the text directly, so the same text gives a different family for each
    // finish number.
    EXPECT_EQ(gl::FinishFamilyOf(part, finish::SOCKELFARBE, "Eiche"), "Holz");
}

TEST_F(GenlineCommonTest, CopyOwnOnlyIgnoresWhatTheOwnerInherits) {
    LoadCatalogue(Catalogue());
    CPO_QZ* owner = Owner(1);
    CPO_QZ* part = Part(cls::C_GL_SOCKEL, 1, 600, 560, 100);
    gl::TakeProgramme(part, owner);
    // a child of the owner inherits the owner's finish but has none of its own
    CPO_QZ* child = GetQzMc()->CreateOrGetChildLO(5, 0, owner, pelvok::kind::PLACEHOLDER, "_global", nullptr);
    ASSERT_NE(child, nullptr);
    // The child gets the same model so that its finish keys match the part's.
    child->AddString(val::MODEL, "M1", true);
    SetFinish(owner, finish::KORPUSFARBE, "Weiss");
    // Without the own-only flag, the Weiss the child inherits from the owner is copied.
    EXPECT_EQ(gl::CopyOwnerFinish(part, child, finish::KORPUSFARBE), "Weiss");
    // With the flag set, the inherited value is ignored and "" is returned. The part's Weiss from
    // the call before is then overwritten with "" rather than kept.
    EXPECT_EQ(gl::CopyOwnerFinish(part, child, finish::KORPUSFARBE, true), "");
    EXPECT_EQ(part->GetStringLocal(FinishKey(finish::KORPUSFARBE), "-"), "");
}

// ---------------------------------------------------------------------------
// Colour references

TEST_F(GenlineCommonTest, ColourReferencesSettleAgainstTheOwner) {
    LoadCatalogue(Catalogue());
    // Every owner also gets carcase colour Weiss and REGALFARBE_SOCKEL Buche, which the
    // Korpusfarbe and Regalfarbe cases settle to.
    struct Case {
        const char* choice;
        const char* outer;      // owner's finish 500
        const char* sideColour; // "" = no outer side under the owner
        gl::ColourRef ref;
        bool settled;
        const char* colour;
    } cases[] = {
        {"Nussbaum", "Eiche", "", gl::ColourRef::None, true, "Nussbaum"},
        {"", "Eiche", "", gl::ColourRef::None, true, ""},
        {"Moebelfarbe", "Eiche", "", gl::ColourRef::Moebelfarbe, true, "Eiche"},
        {"Aussenseitenfarbe", "Eiche", "Grau", gl::ColourRef::Aussenseitenfarbe, true, "Eiche"},
        // the owner's outer-side colour is the carcase colour: the outer side knows which
        {"Aussenseitenfarbe", "Korpusfarbe", "Grau", gl::ColourRef::Aussenseitenfarbe, true, "Grau"},
        {"Moebelfarbe", "Korpusfarbe", "Grau", gl::ColourRef::Moebelfarbe, true, "Grau"},
        {"Aussenseitenfarbe", "Korpusfarbe", "", gl::ColourRef::Aussenseitenfarbe, false, ""},
        // an outer side that has not settled its colour yet: its carcase colour
        {"Aussenseitenfarbe", "Korpusfarbe", "Korpusfarbe", gl::ColourRef::Aussenseitenfarbe, true, "Weiss"},
        {"Korpusfarbe", "Eiche", "", gl::ColourRef::Korpusfarbe, true, "Weiss"},
        {"Regalfarbe", "Eiche", "", gl::ColourRef::Regalfarbe, true, "Buche"},
    };
    // Each case builds a new owner under its own main index.
    long main = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + "|" + c.outer + "|" + c.sideColour);
        CPO_QZ* owner = Owner(++main);
        SetFinish(owner, finish::AUSSENSEITENFARBE, c.outer);
        SetFinish(owner, finish::KORPUSFARBE, "Weiss");
        SetFinish(owner, finish::REGALFARBE_SOCKEL, "Buche");
        // An outer side is built only when sideColour is non-empty. Without one, an
        // Aussenseitenfarbe reference through a Korpusfarbe outer colour has nothing to ask, and
        // that case expects it unsettled with an empty colour.
        if (*c.sideColour) {
            // the outer side hangs below a level between, as in a wardrobe
            CPO_QZ* level = GetQzMc()->CreateOrGetChildLO(7, 0, owner, pelvok::kind::PLACEHOLDER, "_global", nullptr);
            ASSERT_NE(level, nullptr);
            // The outer side is made with class C_RV_AUSSENSEITE below the placeholder level. When
            // the owner's outer colour is Korpusfarbe, this side's own AUSSENSEITENFARBE decides
            // the colour.
            CPO_QZ* side = GetQzMc()->CreateOrGetChildLO(84635, 849, level, cls::C_RV_AUSSENSEITE, "pelvok", nullptr);
            ASSERT_NE(side, nullptr);
            SetFinish(side, finish::AUSSENSEITENFARBE, c.sideColour);
        }
        // Worked: choice Moebelfarbe with outer colour Eiche settles to Eiche. With outer colour
        // Korpusfarbe and side Grau it settles to Grau. With side Korpusfarbe it falls back to the
        // owner's carcase colour, Weiss.
        const gl::SettledColour s = gl::SettleColour(owner, c.choice);
        EXPECT_EQ(s.ref, c.ref);
        EXPECT_EQ(s.settled, c.settled);
        EXPECT_EQ(s.colour, c.colour);
    }
}

// ---------------------------------------------------------------------------
// Article and surcharge

TEST_F(GenlineCommonTest, ArticleQueryTakesSizesToWholeMillimetres) {
    LoadCatalogue(Catalogue());
    // A programme given directly, without a part or TakeProgramme.
    const gl::Programme p{"pelvok", "M1"};
    struct Case {
        double x, y, z;
        long classId;
        const char* type;
        const char* type2;
        const char* article;
    } cases[] = {
        {1200, 560, 100, 0, "Sockel", "", "S-1200"},
        {1199.5, 559.6, 100.4, 0, "Sockel", "", "S-1200"},
        {1199.4, 560, 100, 0, "Sockel", "", ""},
        {1200, 560, 100.5, 0, "Sockel", "", ""},
        {-1, -1, -1, 0, "Rolle", "", "ROLLE"},
        {44, 2000, 1025, cls::C_PO_VAZ_REGAL_RUECKWAND, "Rueckwand", "Artikel", "RW"},
        {44, 2000, 1025, 0, "Rueckwand", "Artikel", ""},
    };
    // Sizes are rounded half up to whole millimetres before matching. 1199.5, 559.6 and 100.4
    // become 1200, 560 and 100 and find S-1200, while 1199.4 becomes 1199 and 100.5 becomes 101,
    // and both find nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.x) + "x" + std::to_string(c.y) + "x" +
                     std::to_string(c.z));
        // An empty result means no article was found.
        EXPECT_EQ(gl::ArticleBySize(p, c.x, c.y, c.z, c.classId, c.type, c.type2), c.article);
    }
}

TEST_F(GenlineCommonTest, SizedSurchargeCarriesSizesCountAndPropertyKeys) {
    LoadCatalogue(Catalogue());
    CPO_QZ* owner = Owner(1);
    CPO_QZ* part = Part(cls::C_GL_SOCKEL, 1, 1200, 560, 100);
    gl::TakeProgramme(part, owner);
    // Sizes go in unrounded here, and the test expects them stored as given: 1200.4 and 99.5.
    CPO_QZ* s = gl::SizedSurcharge(part, "S-1200", 8746, 5454, 3, 1200.4, 560, 99.5);
    ASSERT_NE(s, nullptr);
    // The surcharge is created at the child pair the call names.
    EXPECT_EQ(s, part->GetChildAt(8746, 5454));
    EXPECT_EQ(s->GetClassId(), pelvok::kind::SURCHARGE);
    EXPECT_EQ(s->GetStringTemp(val::TMP_ARTICLE, ""), "S-1200");
    EXPECT_EQ(s->GetLongTemp(val::TMP_COUNT, -1), 3);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_X, 0), 1200.4);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Y, 0), 560);
    EXPECT_DOUBLE_EQ(s->GetDoubleTemp(val::TMP_DIM_Z, 0), 99.5);
    // The key comes from the property-key row for S-1200.
    EXPECT_TRUE(s->IfIsKey(FinishKey(finish::SOCKELFARBE)));
    // A found article leaves no conflict entry on the part.
    EXPECT_TRUE(part->RedBoxGetEntries().empty());

    // no article: the shared surcharge rule (conflict, plain placeholder)
    CPO_QZ* none = gl::SizedSurcharge(part, "", 8746, 5454, 1, 1, 1, 1);
    // With no article, the child is a plain placeholder without the size values, and the part gets
    // ARTIKELNICHTGEFUNDEN.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetClassId(), pelvok::kind::PLACEHOLDER);
    EXPECT_FALSE(none->ExistsDoubleTemp(val::TMP_DIM_X));
    EXPECT_TRUE(HasConflict(part, keys::ARTIKELNICHTGEFUNDEN));
}

}  // namespace
