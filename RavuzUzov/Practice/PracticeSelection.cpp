/*
 * Gives the operations, levels and age bands their names for JSON and builds the list of the
 * twelve selections. The three tables are reached through the rawValues overloads, and a selection
 * is stored as an object of operation and level.
 */
#include "RavuzUzov/Practice/PracticeSelection.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {

constexpr Json::EnumEntry<MathOperation> kOperationNames[] = {
    {MathOperation::addition, "addition"},
    {MathOperation::subtraction, "subtraction"},
    {MathOperation::multiplication, "multiplication"},
    {MathOperation::division, "division"},
};

constexpr Json::EnumEntry<EffortLevel> kLevelNames[] = {
    {EffortLevel::easy, "easy"},
    {EffortLevel::medium, "medium"},
    {EffortLevel::difficult, "difficult"},
};

constexpr Json::EnumEntry<AgeBand> kAgeBandNames[] = {
    {AgeBand::fourToSix, "fourToSix"},
    {AgeBand::sevenToNine, "sevenToNine"},
    {AgeBand::tenAndOlder, "tenAndOlder"},
};

}  // namespace

// The argument picks the overload by its type; its value is not used.
std::span<const Json::EnumEntry<MathOperation>> rawValues(MathOperation) { return kOperationNames; }
std::span<const Json::EnumEntry<EffortLevel>> rawValues(EffortLevel) { return kLevelNames; }
std::span<const Json::EnumEntry<AgeBand>> rawValues(AgeBand) { return kAgeBandNames; }

// Built once, on first use. The loops have to run operation first and level second to agree with
// index(): multiplication medium is 2 * 3 + 1 = 7 in both.
const std::array<PracticeSelection, 12>& PracticeSelection::allCases() {
    static const std::array<PracticeSelection, 12> cases = [] {
        std::array<PracticeSelection, 12> out{};
        std::size_t i = 0;
        for (const auto operation : allMathOperations) {
            for (const auto level : allEffortLevels) out[i++] = PracticeSelection{operation, level};
        }
        return out;
    }();
    return cases;
}

void fromJson(const Json::Reader& reader, PracticeSelection& out) {
    out.operation = reader.get<MathOperation>("operation");
    out.level = reader.get<EffortLevel>("level");
}

Json::Value toJson(const PracticeSelection& value) {
    return Json::ObjectWriter().put("operation", value.operation).put("level", value.level).take();
}

}  // namespace RavuzUzov
