/*
 * RoundSetup is called directly, with no game loop, in a fresh directory with an empty maps folder
 * and the game's random numbers seeded with 0. Each test saves a map to a slot, sets a few players
 * or globals, runs one setup and checks the field and the state that result. Together they cover
 * which start cell wins, the one-player item top-up to 50 minus points, the cells that seed 0
 * gives, the end of the top-up on a full field, the removal of items or Snake2 cells by mode, a
 * map read over the previous field, and which player state is reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/game_random.h"
#include "game/game_state.h"
#include "game/round_setup.h"
#include "mapfile/map_file.h"
#include "tests/support/board.h"
#include "tests/support/in_temp_dir.h"

namespace {

using namespace game;
using support::Paint;
using support::WalledMap;

using Cell = std::pair<int, int>;

// Scans row by row, y outer and x inner, so the cells come in the same scan order as RoundSetup's;
// expected lists must be written in that order.
std::vector<Cell> CellsHolding(const MapGrid& grid, std::int32_t code) {
    std::vector<Cell> cells;
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            if (grid.at(x, y) == code) {
                cells.emplace_back(x, y);
            }
        }
    }
    return cells;
}

// Runs each test in a fresh directory with an empty "Data/maps".
class RoundSetupTest : public support::InTempDir {
protected:
    void SetUp() override {
        // The temporary directory must be entered first so that Data/maps is created inside it;
        // seed 0 makes any item placement repeatable.
        InTempDir::SetUp();
        ResetGameState();
        SeedGameRandom(0);
        std::filesystem::create_directories("Data/maps");
    }

    static void SaveSlot(MapSlot slot, const MapGrid& grid) {
        WriteMapFile(MapSlotPath(slot), grid);
    }
};

TEST_F(RoundSetupTest, LastStartCellInScanOrderWins) {
    MapGrid map = WalledMap();
    map.at(10, 5) = Snake1;
    map.at(3, 7) = Snake1;
    map.at(50, 9) = Snake2;
    map.at(20, 9) = Snake2;
    map.at(44, 2) = Snake2;
    SaveSlot(1, map);
    // In two-player mode the Snake2 start cells are used, and not cleared as a one-player round
    // does.
    twoPlayer = true;

    RoundSetup();

    EXPECT_EQ(std::make_pair(player1.x, player1.y), Cell(3, 7));
    EXPECT_EQ(std::make_pair(player2.x, player2.y), Cell(50, 9));
    // The other start cells stay as obstacles.
    EXPECT_EQ(CellsHolding(playfield, Snake1), (std::vector<Cell>{{10, 5}, {3, 7}}));
    EXPECT_EQ(CellsHolding(playfield, Snake2), (std::vector<Cell>{{44, 2}, {20, 9}, {50, 9}}));
}

TEST_F(RoundSetupTest, OnePlayerTopUp) {
    struct Case {
        int mapItems;
        int points;
        int expectedItems;
    };
    // Expected items are the map's own items, or 50 minus points if that is more; for example 3
    // map items and 45 points give 5, so 2 are drawn, and 49 points leave a target of 1 under the
    // 12 map items, so none are drawn and all 12 stay.
    const std::vector<Case> cases = {
        {12, 0, 50},
        {0, 0, 50},
        {70, 0, 70},  // the map's own items all stay
        {0, 45, 5},
        {3, 45, 5},
        {0, 50, 0},
        {0, 60, 0},
        {12, 49, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mapItems << " map items, " << c.points << " points");
        // Reset for each case so that points and the field of the previous case do not carry over;
        // the random sequence is not reseeded and runs on.
        ResetGameState();
        // No wall round the field, so any item in the outer ring would show.
        MapGrid map;
        map.at(30, 30) = Snake1;
        for (int i = 0; i < c.mapItems; ++i) {
            // The items fill x from 1 to 58 along row 2, then row 5 and on; for example i = 60
            // lands at (3, 5).
            map.at(i % 58 + 1, 2 + i / 58 * 3) = Item;
        }
        // Map items in the outer ring are the map's own and stay too.
        if (c.mapItems > 0) {
            // Moves one item into the corner, so the count stays at mapItems.
            map.at(1, 2) = Empty;
            map.at(0, 0) = Item;
        }
        const std::vector<Cell> mapItems = CellsHolding(map, Item);
        SaveSlot(1, map);
        player1.points = c.points;

        RoundSetup();

        EXPECT_EQ(itemCount, c.expectedItems);
        const std::vector<Cell> items = CellsHolding(playfield, Item);
        EXPECT_EQ(static_cast<int>(items.size()), c.expectedItems);
        for (const Cell& cell : mapItems) {
            EXPECT_EQ(playfield.at(cell.first, cell.second), Item);
        }
        for (const Cell& cell : items) {
            // Only items drawn by the top-up have to lie in the inner field from 1 to 58.
            if (map.at(cell.first, cell.second) != Item) {
                EXPECT_TRUE(cell.first >= 1 && cell.first <= 58 && cell.second >= 1 &&
                            cell.second <= 58)
                    << cell.first << ", " << cell.second;
            }
        }
        EXPECT_EQ(player1.points, c.points);
    }
}

TEST_F(RoundSetupTest, SeedZeroPlacesItemsAtKnownCells) {
    // Seed 0 draws 38, 7719, 21238, 2437, 8855, 11797, 8365, 32285, 10450: the pairs
    // (39, 6), (11, 2), (40, 24), (14, 38). The wall at (11, 2) drops the
    // second pair.
    MapGrid map = WalledMap();
    Paint(map,
          10,
          1,
          {
              ".1..",
              ".#..",
          });
    SaveSlot(1, map);
    // 47 points leave a target of 3 items on a map with none, so drawing stops once three have
    // landed.
    player1.points = 47;

    RoundSetup();

    EXPECT_EQ(CellsHolding(playfield, Item), (std::vector<Cell>{{39, 6}, {40, 24}, {14, 38}}));
    EXPECT_EQ(itemCount, 3);
    // Exactly four pairs were drawn: the ninth draw comes next.
    EXPECT_EQ(DrawGameRandom(), 10450);
}

TEST_F(RoundSetupTest, TopUpEndsWhenTheInnerFieldIsFull) {
    struct Case {
        const char* name;
        int freeCells;  // empty cells left inside the ring
    };
    for (const Case& c : {Case{"full", 0}, Case{"three free", 3}}) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        MapGrid map;
        for (auto& row : map.cells) {
            row.fill(Wall);
        }
        // Empty outer-ring cells do not count: items never go there.
        map.at(0, 0) = map.at(59, 30) = Empty;
        map.at(5, 5) = Snake1;
        map.at(6, 5) = Item;
        const std::vector<Cell> freeCells = {{1, 1}, {58, 58}, {30, 17}};
        for (int i = 0; i < c.freeCells; ++i) {
            map.at(freeCells[i].first, freeCells[i].second) = Empty;
        }
        SaveSlot(1, map);

        RoundSetup();

        // Points are 0, so the target is 50: the top-up fills every free inner cell and then stops
        // short of it rather than drawing on.
        EXPECT_EQ(itemCount, 1 + c.freeCells);
        EXPECT_EQ(CellsHolding(playfield, Empty), (std::vector<Cell>{{0, 0}, {59, 30}}));
    }
}

TEST_F(RoundSetupTest, TwoPlayerRoundRemovesEveryItemAndDrawsNothing) {
    MapGrid map = WalledMap();
    Paint(map,
          5,
          5,
          {
              "*1*.",
              "..2*",
          });
    // An item in the outer ring, which is removed as well.
    map.at(0, 0) = Item;
    SaveSlot(3, map);
    mapSlot = 3;
    twoPlayer = true;

    RoundSetup();

    EXPECT_EQ(itemCount, 0);
    EXPECT_TRUE(CellsHolding(playfield, Item).empty());
    EXPECT_EQ(playfield.at(7, 6), Snake2);
    EXPECT_EQ(std::make_pair(player2.x, player2.y), Cell(7, 6));
    // The same first value as in the seed-0 test, so a two-player setup uses no draws.
    EXPECT_EQ(DrawGameRandom(), 38);
}

TEST_F(RoundSetupTest, OnePlayerRoundRemovesSnake2StartCell) {
    MapGrid map = WalledMap();
    Paint(map,
          20,
          20,
          {
              "2.1",
              "..2",
          });
    SaveSlot(1, map);
    // 50 points means no top-up, so no random item can land in the checked cells.
    player1.points = 50;

    RoundSetup();

    // In a one-player round every Snake2 cell is cleared, yet player 2 still takes the last one in
    // scan order as its position and first history entry.
    EXPECT_EQ(playfield.at(20, 20), Empty);
    EXPECT_EQ(playfield.at(22, 21), Empty);
    EXPECT_EQ(std::make_pair(player2.x, player2.y), Cell(22, 21));
    EXPECT_EQ(std::make_pair(player2.historyX[0], player2.historyY[0]), Cell(22, 21));
    EXPECT_EQ(playfield.at(22, 20), Snake1);
}

TEST_F(RoundSetupTest, MissingStartCellKeepsTheOldPosition) {
    SaveSlot(1, WalledMap());
    player1.x = 17;
    player1.y = 23;
    player2.x = 4;
    player2.y = 9;
    twoPlayer = true;

    RoundSetup();

    // With no start cell in the map, each player keeps its old position, which also becomes its
    // first history entry.
    EXPECT_EQ(std::make_pair(player1.x, player1.y), Cell(17, 23));
    EXPECT_EQ(std::make_pair(player1.historyX[0], player1.historyY[0]), Cell(17, 23));
    EXPECT_EQ(std::make_pair(player2.x, player2.y), Cell(4, 9));
}

TEST_F(RoundSetupTest, MapIsReadOverTheOldField) {
    // The previous round's field: a snake body, an item and a foreign code.
    playfield = WalledMap();
    Paint(playfield, 10, 10, {"1111*"});
    // A code that is none of the map's named cells, to show that RoundSetup leaves unknown values
    // in place.
    playfield.at(40, 40) = 7;
    player1.x = 13;
    player1.y = 10;
    const MapGrid before = playfield;

    struct Case {
        const char* name;
        MapSlot slot;
        std::string file;  // empty: no file
        int cellsRead;
    };
    std::string hundredWalls;
    // The file holds plain numbers; the value 1 reads as Wall, as the check below shows.
    for (int i = 0; i < 100; ++i) {
        hundredWalls += "1 ";
    }
    const std::vector<Case> cases = {
        {"missing file", 2, "", 0},
        {"slot without a file", 0, "", 0},
        {"100 values", 1, hundredWalls, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playfield = before;
        mapSlot = c.slot;
        if (!c.file.empty()) {
            FILE* file = fopen(MapSlotPath(c.slot), "wb");
            ASSERT_NE(file, nullptr);
            fputs(c.file.c_str(), file);
            fclose(file);
        }

        RoundSetup();

        for (int k = 0; k < kMapSize * kMapSize; ++k) {
            const int x = k % kMapSize;
            const int y = k / kMapSize;
            // Cells are read in scan order: cell k is at (k % kMapSize, k / kMapSize), so 100
            // values cover row 0 and the start of row 1.
            if (k < c.cellsRead) {
                ASSERT_EQ(playfield.at(x, y), Wall) << k;
            } else if (before.at(x, y) != Empty && before.at(x, y) != Item) {
                ASSERT_EQ(playfield.at(x, y), before.at(x, y)) << k;
            }
        }
        // The old Snake1 body is still on the field, and its last cell in scan order, (13, 10), is
        // the start cell.
        EXPECT_EQ(std::make_pair(player1.x, player1.y), Cell(13, 10));
        EXPECT_EQ(playfield.at(14, 10), Item);
        // Points are 0, so the old item at (14, 10) and the top-up make 50.
        EXPECT_EQ(itemCount, 50);
    }
}

TEST_F(RoundSetupTest, ResetsBothPlayersAndTheHistoryOnly) {
    MapGrid map = WalledMap();
    map.at(8, 9) = Snake1;
    map.at(30, 31) = Snake2;
    SaveSlot(1, map);
    twoPlayer = true;
    for (PlayerState* player : {&player1, &player2}) {
        player->requestedDirection = Left;
        player->currentDirection = Right;
        player->length = 9;
        player->tailIndex = 5;
        player->lives = 2;
        player->points = 6;
    }
    historyIndex = 77;
    outcome = BothDied;
    lastTickTime = 1234.5f;

    RoundSetup();

    EXPECT_EQ(historyIndex, 1);
    EXPECT_EQ(std::make_pair(player1.historyX[0], player1.historyY[0]), Cell(8, 9));
    EXPECT_EQ(std::make_pair(player2.historyX[0], player2.historyY[0]), Cell(30, 31));
    // Player 1 restarts heading Up and player 2 heading Down, whatever they were set to before.
    EXPECT_EQ(player1.requestedDirection, Up);
    EXPECT_EQ(player1.currentDirection, Up);
    EXPECT_EQ(player2.requestedDirection, Down);
    EXPECT_EQ(player2.currentDirection, Down);
    for (const PlayerState* player : {&player1, &player2}) {
        EXPECT_EQ(player->length, 1);
        EXPECT_EQ(player->tailIndex, 0);
        EXPECT_EQ(player->lives, 2);
        EXPECT_EQ(player->points, 6);
    }
    // Lives, points, the outcome and the last tick time are left as they were; only roundOver is
    // cleared.
    EXPECT_EQ(outcome, BothDied);
    EXPECT_EQ(lastTickTime, 1234.5f);
    EXPECT_FALSE(roundOver);
}

}  // namespace
