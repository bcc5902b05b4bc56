// orrery-stand-in: runs the local stand-in of the back end until it is stopped and prints
// its base address, for trying the game or a benchmark against a service on this computer.
//   orrery-stand-in [--project=sumvale] [--faults=drop,5xx,garbage,slow] [--fault-rate=0.3] [--seed=N]

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include <QCoreApplication>

#include "OrreryStandIn.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    OrreryStandIn::Options options;
    OrreryStandIn::RandomFaults faults;
    bool anyFaults = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // Gives the text after the prefix, or nothing if the argument starts differently:
        // `--seed=7` yields "7". A bare `--seed=` yields an empty string, which std::stoull
        // rejects by throwing into the catch below.
        const auto value = [&](std::string_view name) -> std::optional<std::string> {
            if (argument.rfind(name, 0) != 0) return std::nullopt;
            return std::string(argument.substr(name.size()));
        };
        try {
            if (const auto project = value("--project=")) {
                options.projectID = *project;
            } else if (const auto list = value("--faults=")) {
                const auto kinds = OrreryStandIn::faultGroups(*list);
                if (!kinds) throw std::invalid_argument("faults");
                faults.kinds = *kinds;
                anyFaults = true;
            } else if (const auto rate = value("--fault-rate=")) {
                faults.rate = std::stod(*rate);
            } else if (const auto seed = value("--seed=")) {
                faults.seed = std::stoull(*seed);
            } else {
                throw std::invalid_argument("argument");
            }
        } catch (const std::exception&) {
            std::cerr << "orrery-stand-in: cannot read " << argument
                      << "\nusage: orrery-stand-in [--project=ID] [--faults=drop,5xx,garbage,slow] [--fault-rate=R] "
                         "[--seed=N]\n";
            return 2;
        }
    }
    // A rate or seed given without --faults is still parsed but has no effect.
    if (anyFaults) options.randomFaults = faults;
    OrreryStandIn::OrreryStandIn standIn(options);
    if (standIn.port() == 0) {
        std::cerr << "orrery-stand-in: cannot listen on 127.0.0.1\n";
        return 1;
    }
    // std::endl flushes, so a reader on a pipe gets the address before the event loop blocks.
    std::cout << standIn.baseAddress() << std::endl;
    return application.exec();
}
