// A fresh temporary folder per test for generated trees.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/data_tree.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using support::ReadFile;
using support::WriteFile;

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch.empty()) << "no temporary folder"; }

    // Generates a tree under scratch/name from the repository's map sources.
    fs::path Generate(const std::string& name) {
        const fs::path root = scratch / name;
        std::string error;
        EXPECT_TRUE(GenerateDataTree(root, TREVLA_MAP_SOURCES, error)) << error;
        return root;
    }

    support::TempDir dir{"trevla-assets"};
    const fs::path scratch = dir.Path();
};
