/*
 * Watches the shell model for a waiting racer file and for the end of an opening, and calls
 * `present_` when either may make a file showable. The last seen file identifier and opening state
 * are kept, so the slots can tell a real change from a repeated signal. presentIncomingFile then
 * checks the model and takes the file out of it.
 */
#include "RacerUI/Shell/RacerOpensFiles.h"

#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

namespace {

std::optional<RavuzUzov::Uuid> identifier(const std::optional<RacerIncomingFile>& file) {
    if (!file) return std::nullopt;
    return file->id;
}

bool isOpening(const RacerShellModel& model) {
    return model.loadState().kind == RacerShellModel::LoadState::Kind::opening;
}

}  // namespace

RacerOpensFiles::RacerOpensFiles(RacerShellModel& model, std::function<void()> present, QObject* parent)
    : QObject(parent),
      model_(model),
      present_(std::move(present)),
      fileID_(identifier(model.incomingFile())),
      opening_(isOpening(model)) {
    // Queued slots read the model as it is when they run, so a file set and cleared within one
    // operation leaves the identifier unchanged and presents nothing.
    connect(&model_, &RacerShellModel::incomingFileChanged, this, &RacerOpensFiles::incomingFileChanged,
            Qt::QueuedConnection);
    connect(&model_, &RacerShellModel::loadStateChanged, this, &RacerOpensFiles::loadStateChanged, Qt::QueuedConnection);
}

void RacerOpensFiles::open(const std::filesystem::path& file) { model_.receiveFile(file); }

void RacerOpensFiles::incomingFileChanged() {
    auto id = identifier(model_.incomingFile());
    // Clearing the file also counts as a change. The extra `present_` call is harmless with
    // presentIncomingFile, which returns when no file waits.
    if (id == fileID_) return;
    fileID_ = std::move(id);
    present_();
}

void RacerOpensFiles::loadStateChanged() {
    const bool opening = isOpening(model_);
    const bool openingEnded = opening != opening_;
    opening_ = opening;
    // Opening to failed passes by the first test, failed to ready by the second.
    if (openingEnded || model_.loadState().kind == RacerShellModel::LoadState::Kind::ready) present_();
}

void presentIncomingFile(RacerShellModel& model, const std::function<void(RacerIncomingFile)>& showReceiveSheet) {
    if (!model.incomingFile()) return;
    if (model.loadState().kind != RacerShellModel::LoadState::Kind::ready) return;
    if (!model.sync()) return;
    // Copied before the model's value is cleared, and cleared before the sheet is shown, so a
    // later present call cannot show the same file twice.
    RacerIncomingFile file = *model.incomingFile();
    model.setIncomingFile(std::nullopt);
    if (model.route() == RacerRoute::race) model.setRoute(RacerRoute::home);
    showReceiveSheet(std::move(file));
}

}  // namespace RacerUI
