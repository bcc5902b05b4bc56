#pragma once
// The hand-made depth tables under testdata/: a catalogue that passes every depth rule.

#include <fstream>
#include <sstream>
#include <string>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/DepthContent.h"

namespace DepthFixture {

inline std::string text(const std::string& name = "depth-valid.json") {
    std::ifstream file(std::string(RACER_TEST_SOURCE_DIR) + "/testdata/" + name);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

inline RavuzUzov::DepthContent load() {
    return RavuzUzov::Json::decodeText<RavuzUzov::DepthContent>(text());
}

}  // namespace DepthFixture
