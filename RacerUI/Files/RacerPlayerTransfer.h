#pragma once
// A racer on its way to another computer by email: the racer file and the edition it is sent
// from, the file's name, its one type, and the copy written for the mail app to attach.
//
// The copy lies in "RacerFiles" in the user's private temporary folder, never in the shared
// system one, where another user could plant a link in its place or read the child's file:
// the folder and each export's folder are the user's alone (0700), an entry in the folder's
// place is removed without following it (a planted link goes, its target stays), and the file
// is written atomically, readable by the user alone (0600). Each export removes every earlier
// one; the last stays until the next.

#include <filesystem>
#include <string>
#include <vector>

#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RacerUI/Files/RacerFileType.h"
#include "RavuzUzov/Base/RandomSource.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

struct RacerPlayerTransfer {
    static constexpr const char* exportFolderName = "RacerFiles";

    RacerStorage::RacerProfileFile file;
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;

    // The stem of the racer's name, ".", the edition word: "Mia.kerbdash".
    std::string fileName() const;
    // The one type the transfer offers: its edition's.
    std::vector<RacerFileType> transferRepresentation() const;

    // The user's private temporary folder, where "RacerFiles" lies.
    static std::filesystem::path temporaryRoot();

    // Removes every earlier export, makes "RacerFiles"/<UUID, upper case> (both 0700) under
    // `root`, encodes the file and writes it there atomically; returns its path. A failure to
    // make the folders or to encode or write is thrown, and then no file is written.
    std::filesystem::path writeTemporaryFile(const std::filesystem::path& root = temporaryRoot(),
                                             RavuzUzov::RandomSource* random = nullptr) const;
};

}  // namespace RacerUI
