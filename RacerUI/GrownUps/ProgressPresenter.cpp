/*
 * Turns the progress report into nested maps and lists that QML can repeat. Nothing is cached:
 * reading the sections builds a new report from the area's model, and the area's `changed` signal
 * is passed on so that the view reads again.
 */
#include "RacerUI/GrownUps/ProgressPresenter.h"

#include <QVariantMap>

namespace RacerUI {

namespace {

QVariantMap sectionMap(const ProgressSection& section, const QString& identifier, const QString& turbo = {}) {
    QVariantList rows;
    for (const ProgressRow& row : section.rows) {
        rows.append(QVariantMap{{"label", row.label}, {"value", row.value}, {"identifier", row.identifier}});
    }
    return QVariantMap{{"title", section.title}, {"symbol", section.symbol}, {"identifier", identifier},
                       {"rows", rows},           {"lines", section.lines},   {"note", section.note},
                       {"turbo", turbo}};
}

}  // namespace

ProgressPresenter::ProgressPresenter(QObject* parent) : QObject(parent) {}

void ProgressPresenter::setArea(AdultSettingsPresenter* area) {
    if (area == area_) return;
    // The old area may live on, and its changes would otherwise still refresh this page.
    if (areaChanged_) disconnect(areaChanged_);
    area_ = area;
    if (area_) areaChanged_ = connect(area_, &AdultSettingsPresenter::changed, this, &ProgressPresenter::changed);
    emit changed();
}

ProgressReport ProgressPresenter::report() const {
    GrownUpsModel* model = area_ ? area_->model() : nullptr;
    // Without an area or a model, default inputs still give a report.
    return ProgressReport::of(model ? model->progressInputs() : ProgressInputs{});
}

QVariantList ProgressPresenter::sections() const {
    const ProgressReport progress = report();
    // The summary comes first in each case, but the seasons may be second or third, so sections
    // are told apart by identifier, not by index.
    QVariantList list{sectionMap(progress.summary, QStringLiteral("progress.summary"))};
    if (progress.experience) list.append(sectionMap(*progress.experience, QStringLiteral("progress.experience")));
    if (progress.seasons) list.append(sectionMap(*progress.seasons, QStringLiteral("progress.seasons"), progress.turboNote));
    return list;
}

}  // namespace RacerUI
