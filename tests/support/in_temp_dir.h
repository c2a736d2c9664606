// A fixture whose tests run in a fresh temporary working directory, for code
// under test that reads and writes relative paths ("Data/maps/map1").
#pragma once

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace support {

class InTempDir : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.Path().empty()) << "no temporary folder"; }

    TempDir dir{"trevla-test", TempDir::Enter};
};

}  // namespace support
