#pragma once
// Fixed IDs for the race model's and the race confirmation's tests. Plain C++: tests that read
// members Qt's keyword macros would rewrite include it without bringing Qt in.

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI::ModelTests {

// The ID whose last byte is `last`, every other byte zero.
inline RavuzUzov::Uuid uuid(unsigned char last) {
    RavuzUzov::Uuid::Bytes bytes{};
    bytes[15] = last;
    return RavuzUzov::Uuid(bytes);
}

}  // namespace RacerUI::ModelTests
