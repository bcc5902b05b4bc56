/*
 * Remembers the folders of returned downloads in one set for the whole process and deletes them
 * when the application quits. The set and the arranged flag are shared behind a mutex, and a
 * folder is checked by name and type both when it is remembered and again just before deletion.
 * Sweeping up folders from earlier runs is passed on to TemporaryFiles with the same prefix.
 */
#include "OrreryUI/Support/SupportDownloads.h"

#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include <QCoreApplication>

#include "OrreryCore/TemporaryFiles.h"

namespace OrreryUI::SupportDownloads {

namespace fs = std::filesystem;

namespace {

struct Kept {
    std::mutex mutex;
    std::set<fs::path> folders;
    bool arranged = false;
};

Kept& kept() {
    static Kept* instance = new Kept();  // lives as long as the process
    return *instance;
}

bool isDownloadFolder(const fs::path& folder) {
    const std::string name = folder.filename().string();
    // The bare prefix with nothing after it is not accepted as a download folder.
    if (!name.starts_with(folderPrefix) || name.size() == std::char_traits<char>::length(folderPrefix)) return false;
    std::error_code error;
    // symlink_status does not follow links, so a link to a directory is refused and its target
    // stays.
    return fs::symlink_status(folder, error).type() == fs::file_type::directory;
}

bool removeFolder(const fs::path& folder) {
    if (!isDownloadFolder(folder)) return false;
    std::error_code error;
    // On an error remove_all returns the largest count, so the error code has to be checked too.
    return fs::remove_all(folder, error) > 0 && !error;
}

}  // namespace

void keep(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (!isDownloadFolder(folder)) return;
    bool arrange = false;
    {
        Kept& state = kept();
        const std::lock_guard lock(state.mutex);
        state.folders.insert(folder);
        arrange = !std::exchange(state.arranged, true);
    }
    if (arrange && QCoreApplication::instance()) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { removeKept(); });
    }
}

std::size_t removeKept() {
    std::set<fs::path> folders;
    {
        Kept& state = kept();
        const std::lock_guard lock(state.mutex);
        // Swapped out so that deleting runs without the lock; a second call finds an empty set and
        // returns 0.
        folders.swap(state.folders);
    }
    std::size_t removed = 0;
    for (const fs::path& folder : folders) removed += removeFolder(folder);
    return removed;
}

std::size_t removeLeftBehind(const fs::path& root, fs::file_time_type before) {
    return OrreryCore::TemporaryFiles::removeLeftBehind(root, folderPrefix, before);
}

std::size_t removeLeftBehind() { return OrreryCore::TemporaryFiles::removeLeftBehind(folderPrefix); }

}  // namespace OrreryUI::SupportDownloads
