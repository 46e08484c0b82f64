/*
 * Fills the report's labels and bars from the records DayReportManager holds. The card and the
 * chart each fetch their data when enabled, and the card also listens for newly recorded days
 * until it is disabled. The popup asks both to redraw at every opening, after the base view has
 * opened. Scene references that are not set are skipped, so a layout may leave parts out.
 */
#include "game/meta/DayReportView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIManager.h"
#include "game/meta/DayReport.h"
#include "game/meta/LabelText.h"
#include "game/meta/ScreenText.h"
#include "game/meta/TranslationManager.h"

// --- card -----------------------------------------------------------------------------------

void DayReportCard::OnEnable()
{
    // The flag pairs one subscription with one removal. When no manager runs it stays false, so
    // the next enabling tries again.
    if (!m_subscribed)
        if (DayReportManager* reports = DayReportManager::Instance()) {
            reports->OnDayRecorded.Subscribe(this, &DayReportCard::OnDayRecorded);
            m_subscribed = true;
        }
    // Show takes a pointer into this local copy, so the copy has to live until the call returns.
    // No recorded day becomes a null pointer.
    const std::optional<DayRecord> last = DayReportManager::LastDay();
    Show(last ? &*last : nullptr);
}

void DayReportCard::OnDisable()
{
    if (!m_subscribed)
        return;
    if (DayReportManager* reports = DayReportManager::Instance())
        reports->OnDayRecorded.Unsubscribe(this, &DayReportCard::OnDayRecorded);
    m_subscribed = false;
}

void DayReportCard::Show(const DayRecord* record)
{
    if (GameObject* empty = m_empty.get())
        empty->SetActive(record == nullptr);
    if (GameObject* figures = m_figures.get())
        figures->SetActive(record != nullptr);
    // Without a record only the title is rewritten; the other labels keep the text they had.
    if (!record) {
        const TranslationManager* tm = TranslationManager::Instance();
        WriteLabel(m_title, tm ? tm->GetText("report_history") : "");
        return;
    }
    const TranslationManager* tm = TranslationManager::Instance();
    WriteLabel(m_title, tm ? tm->GetText("report_title", record->day) : "Day " + std::to_string(record->day));
    // The position in m_kindValues is passed on as the level kind, so the order of the labels in
    // the scene must match the numbering of the kinds. An empty result means the kind was not
    // played, which is kept apart from a played kind at 0%.
    for (std::size_t i = 0; i < m_kindValues.size(); ++i) {
        const std::optional<int> accuracy = record->AccuracyPercent(static_cast<int>(i));
        WriteLabel(m_kindValues[i], accuracy ? std::to_string(*accuracy) + "%" : TranslatedText("report_not_played"));
    }
    WriteLabel(m_coins, MoneyText(static_cast<float>(record->coins)));
    WriteLabel(m_stars, std::to_string(record->stars) + "/" + std::to_string(record->maxStars));
    WriteLabel(m_time, DurationText(record->seconds));
}

// --- chart ----------------------------------------------------------------------------------

void DayReportChart::Refresh()
{
    const std::vector<DayRecord> history = DayReportManager::History();
    if (GameObject* empty = m_empty.get())
        empty->SetActive(history.empty());
    // Starting at 1 keeps the division for the coin bars defined when no day earned coins. For
    // days of 50, 200 and 100 coins best is 200, and the bars fill to 0.25, 1 and 0.5.
    int best = 1;
    for (const DayRecord& r : history)
        best = std::max(best, r.coins);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column& column = m_columns[i];
        GameObject* root = column.root.get();
        if (!root)
            continue;
        // Column i stands for history[i]. Columns past the end are hidden and left before the
        // index is used: with 3 days and 14 columns, columns 3 to 13 are hidden.
        root->SetActive(i < history.size());
        if (i >= history.size())
            continue;
        const DayRecord& r = history[i];
        const int accuracy = r.AccuracyPercent();
        // The fill is a fraction, so an accuracy of 85 fills 0.85 of the bar.
        if (Image* bar = column.accuracy.get())
            bar->SetFillAmount(static_cast<float>(accuracy) / 100.0f);
        if (Image* bar = column.coins.get())
            bar->SetFillAmount(static_cast<float>(r.coins) / static_cast<float>(best));
        WriteLabel(column.day, std::to_string(r.day));
        WriteLabel(column.accuracyValue, std::to_string(accuracy));
        WriteLabel(column.coinsValue, std::to_string(r.coins));
    }
}

// --- popup ----------------------------------------------------------------------------------

void DayReportView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    if (DayReportChart* chart = m_chart.get())
        chart->Refresh();
    if (DayReportCard* card = m_card.get()) {
        const std::optional<DayRecord> last = DayReportManager::LastDay();
        card->Show(last ? &*last : nullptr);
    }
}

void DayReportView::ClosePopup()
{
    if (UIManager* router = UIManager::Instance())
        router->CloseView(UIView::DAY_REPORT_POPUP);
}
