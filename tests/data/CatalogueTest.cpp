// The skin catalogue: catalogue IDs both ways, what the IDs outside the lists give, and which
// skin counts as equipped.
#include <gtest/gtest.h>

#include "data/Data.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"

namespace eq {
namespace {

// Sets up a catalogue of three scales and two roots over a profile kept in memory. The lists
// differ in length, so a check made against the wrong list's size shows up.
class CatalogueTest : public ::testing::Test {
protected:
    // The profile is built on the store, which is why store is declared before it. OnInitData runs
    // before any test reads or writes item states.
    CatalogueTest() : profile(store) {
        profile.OnInitData();
        data.userData = &profile;
        for (int i = 0; i < 3; ++i) {
            ScaleData s;
            s.cost = 100 * i;
            data.scaleDatas.push_back(s);
        }
        for (int i = 0; i < 2; ++i) {
            RootData r;
            r.cost = 50 * i;
            data.rootDatas.push_back(r);
        }
    }

    World world;
    MemoryStore store;
    UserData profile;
    Data data;
};

// IDs are a base plus the index: 1000 for scales and 2000 for roots, so the third scale is 1002.
// Pointers are compared, so the very record in the list has to come back, not an equal copy.
TEST_F(CatalogueTest, EveryRecordComesBackFromItsID) {
    for (size_t i = 0; i < data.scaleDatas.size(); ++i) {
        const ItemData* record = &data.scaleDatas[i];
        EXPECT_EQ(data.GetID(record), 1000 + static_cast<int>(i));
        EXPECT_EQ(data.GetData(data.GetID(record)), record) << "scale " << i;
        EXPECT_EQ(data.GetScaleData(static_cast<int>(i)), record);
    }
    for (size_t i = 0; i < data.rootDatas.size(); ++i) {
        const ItemData* record = &data.rootDatas[i];
        EXPECT_EQ(data.GetID(record), 2000 + static_cast<int>(i));
        EXPECT_EQ(data.GetData(data.GetID(record)), record) << "root " << i;
        EXPECT_EQ(data.GetRootData(static_cast<int>(i)), record);
    }
    EXPECT_EQ(data.GetID(nullptr), 0);
    const ScaleData stranger;
    EXPECT_EQ(data.GetID(&stranger), 0) << "a record outside the catalogue has no ID";
}

// The IDs lie on both sides of each range. Plain indices such as 0 and 1 are no catalogue IDs,
// although GetScaleData and GetRootData do take indices.
TEST_F(CatalogueTest, IDsOutsideTheListsGiveNone) {
    // 1003 and 2002 are one past the end of each list.
    for (int id : {0, -1, 1, 999, 1003, 1999, 2002, 2999, 3000, -1000})
        EXPECT_EQ(data.GetData(id), nullptr) << id;
    for (int i : {-1, 3}) EXPECT_EQ(data.GetScaleData(i), nullptr) << i;
    for (int i : {-1, 2}) EXPECT_EQ(data.GetRootData(i), nullptr) << i;
}

// State 1 means owned and 2 equipped. With scales 1 and 2 both stored as equipped, the lower index
// wins.
TEST_F(CatalogueTest, TheFirstSkinStoredAsEquippedIsTheCurrentOne) {
    EXPECT_EQ(data.GetCurrentScale(), nullptr) << "nothing stored equips nothing";
    EXPECT_EQ(data.GetCurrentRoot(), nullptr);

    profile.SetItemData(UserData::Key_ShopScale_, 0, 1);  // owned, not equipped
    profile.SetItemData(UserData::Key_ShopScale_, 1, 2);
    profile.SetItemData(UserData::Key_ShopScale_, 2, 2);
    EXPECT_EQ(data.GetCurrentScale(), &data.scaleDatas[1]);

    // Each kind reads its own records.
    EXPECT_EQ(data.GetCurrentRoot(), nullptr);
    profile.SetItemData(UserData::Key_ShopRoot_, 1, 2);
    EXPECT_EQ(data.GetCurrentRoot(), &data.rootDatas[1]);
    EXPECT_EQ(data.GetCurrentScale(), &data.scaleDatas[1]);

    // A state stored beyond the list is no skin of it.
    profile.SetItemData(UserData::Key_ShopRoot_, 1, 1);
    profile.SetItemData(UserData::Key_ShopRoot_, 2, 2);
    EXPECT_EQ(data.GetCurrentRoot(), nullptr);
}

}  // namespace
}  // namespace eq
