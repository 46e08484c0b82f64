#pragma once
// The day report on screen.
//
//   DayReportCard    the figures of the last day recorded: the title "Day n report", the
//                    accuracy of each level kind ("not played" when the day had none), the
//                    coins earned, the stars and the time played. It shows the last day when
//                    enabled and again when a day is recorded while it is shown, so the
//                    day-end screen, opened in the same state change that closes the day,
//                    shows that day.
//   DayReportChart   the last 14 days: a bar of accuracy (0-100 %) and a bar of coins
//                    (scaled to the best day) per day, the day's number under each; unused
//                    columns hidden; "report_none" when no day is recorded.
//   DayReportView    the popup (UIView::DAY_REPORT_POPUP) opened from the home screen's report
//                    button, with the card, the chart and a close button.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"

class GameObject;
class Image;
class Text;
struct DayRecord;

class DayReportCard : public Component {
public:
    Ref<Text> m_title;
    std::vector<Ref<Text>> m_kindValues; // check-in, bags, passengers
    Ref<Text> m_coins;
    Ref<Text> m_stars;
    Ref<Text> m_time;
    Ref<GameObject> m_empty; // shown instead of the figures when no day is recorded
    Ref<GameObject> m_figures;

    void OnEnable() override;
    void OnDisable() override;
    void Show(const DayRecord* record);

private:
    void OnDayRecorded(const DayRecord& record) { Show(&record); }
    bool m_subscribed = false;
};

class DayReportChart : public Component {
public:
    struct Column {
        Ref<GameObject> root;
        Ref<Image> accuracy; // filled vertically
        Ref<Image> coins;    // filled vertically
        Ref<Text> day;
        Ref<Text> accuracyValue;
        Ref<Text> coinsValue;
    };
    std::vector<Column> m_columns;
    Ref<GameObject> m_empty;

    void OnEnable() override { Refresh(); }
    void Refresh();
};

class DayReportView : public AbstractView {
public:
    Ref<DayReportCard> m_card;
    Ref<DayReportChart> m_chart;

    void Open(std::any parameters) override;
    void ClosePopup();
};
