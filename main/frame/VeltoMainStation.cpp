// The station road in the main window: the controls its hooks write, the link indicator, the
// layout switch between live and offline values, the timers and the hidden station actions.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>

#include "UnitVelto_Main.h"
#include "platform/LanguageSelect.h"
#include "platform/QtText.h"

namespace {
// What changes with every block or record of a transfer (the byte counter, the latest record,
// the progress bar, the blinking link LED) is shown at most every 50 ms: a repaint per 32-byte
// block cost more than the transfer itself. A change that comes sooner is kept (the newest one
// of each kind) and shown by the next refresh, which a timer brings even when nothing follows.
class TTransferDisplay : public QObject {
  public:
    static constexpr int kIntervalMs = 50;

    static TTransferDisplay& Of(QObject* window) {
        // The last one found is asked first: a search of the window's children per block
        // would cost more than the repaint it saves.
        static QPointer<QObject> last;
        if (last && last->parent() == window) return *static_cast<TTransferDisplay*>(last.data());
        QObject* found = window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
        last = found ? found : new TTransferDisplay(window);
        return *static_cast<TTransferDisplay*>(last.data());
    }
    void Throttled(int kind, std::function<void()> show) {
        pending_[kind] = std::move(show);
        if (!shown_.isValid() || shown_.elapsed() >= kIntervalMs)
            Flush();
        else if (!timer_.isActive())
            timer_.start(static_cast<int>(kIntervalMs - shown_.elapsed()));
    }
    // Shows at once. A kept change of the same kind is shown first: it is older, but it may
    // hold the last position of a transfer that ends with this change (a bar about to hide).
    void Now(int kind, const std::function<void()>& show) {
        const auto kept = pending_.find(kind);
        if (kept != pending_.end()) {
            const std::function<void()> older = std::move(kept->second);
            pending_.erase(kept);
            older();
        }
        show();
    }

  private:
    static constexpr const char* kName = "TransferDisplay";
    explicit TTransferDisplay(QObject* parent) : QObject(parent) {
        setObjectName(kName);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { Flush(); });
    }
    void Flush() {
        timer_.stop();
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& entry : pending) entry.second();
        shown_.start();
    }

    QElapsedTimer shown_;
    QTimer timer_;
    std::map<int, std::function<void()>> pending_;
};

// Kinds of throttled changes besides the station texts (which use their own numbers).
constexpr int kProgressChange = -1;
constexpr int kLedBlink = -2;

bool ChangesPerBlockOrRecord(StationText which) {
    return which == StationText::BytesCounter || which == StationText::LabelMaximum ||
           which == StationText::ReadedRecords;
}
}  // namespace

void TFormVeltoMain::ShowStationText(StationText which, const std::string& text) {
    QLabel* label = nullptr;
    switch (which) {
        case StationText::UsbDLL:
            label = StaticTextUsbDLL;
            break;
        case StationText::UsbDriver:
            label = StaticTextUsbDriver;
            break;
        case StationText::UsbCable:
            label = StaticTextUsbCable;
            break;
        case StationText::UsbDevice:
            label = StaticTextUsbDevice;
            break;
        case StationText::Readcycles:
            label = LabelReadcycles;
            break;
        case StationText::WriteTrials:
            label = LabelWriteTrials;
            break;
        case StationText::ReadTrials:
            label = LabelReadTrials;
            break;
        case StationText::WrongCheckSum:
            label = LabelWrongCheckSum;
            break;
        case StationText::BytesCounter:
            label = StaticTextBytesCounter;
            break;
        case StationText::PreviousPos:
            label = StaticTextPreviousPos;
            break;
        case StationText::AddressMode:
            label = StaticTextAddressMode;
            break;
        case StationText::EEpromSizeText:
            label = StaticTextEEpromSize;
            break;
        case StationText::InstantAddressText:
            label = StaticTextInstantAddress;
            break;
        case StationText::NewPos:
            label = StaticTextNewPos;
            break;
        case StationText::RecordsToRead:
            label = StaticTextRecordsToRead;
            break;
        case StationText::ReadedRecords:
            label = StaticTextReadedRecords;
            break;
        case StationText::TimeForLastRead:
            label = StaticTextTimeForLastRead;
            break;
        case StationText::LabelMaximum:
            label = LabelMaximum;
            break;
        default:
            break;  // the pages that show the others write them from TVeltoCore::Texts
    }
    if (!label) return;
    const QString shown = Q(text);
    TTransferDisplay& display = TTransferDisplay::Of(this);
    if (ChangesPerBlockOrRecord(which))
        display.Throttled(static_cast<int>(which), [label, shown] { label->setText(shown); });
    else
        display.Now(static_cast<int>(which), [label, shown] { label->setText(shown); });
}

void TFormVeltoMain::ShowLed(LedColor color) {
    const auto paint = [this, color] { PaintPanelLED(static_cast<uint32_t>(color)); };
    // The blinking during a transfer is throttled; a colour that says something shows at once.
    if (color == LedColor::Lime || color == LedColor::Gray)
        TTransferDisplay::Of(this).Throttled(kLedBlink, paint);
    else
        TTransferDisplay::Of(this).Now(kLedBlink, paint);
}

void TFormVeltoMain::ShowProgress(int position, bool visible) {
    if (!ProgressBarDownload) return;
    QProgressBar* bar = ProgressBarDownload;
    // The position is the address read: the bar spans the station's memory (131,104 for the
    // Velto's 128 KB), so a complete read of a Kavra ends full too.
    const int memory = EEpromSize > 0 && EEpromSize <= kEEpromImageSize ? EEpromSize : kEEpromImageSize;
    const int maximum = memory + 32;
    const auto show = [bar, position, visible, maximum] {
        bar->setMaximum(maximum);
        bar->setValue(std::min(position, maximum));
        bar->setVisible(visible);
    };
    if (visible == bar->isVisibleTo(this))
        TTransferDisplay::Of(this).Throttled(kProgressChange, show);
    else
        TTransferDisplay::Of(this).Now(kProgressChange, show);
}

void TFormVeltoMain::ShowActionEnabled(StationAction action, bool enabled) {
    QAction* a = action == StationAction::FileUsbReadAll       ? FileUsbReadAll
                 : action == StationAction::FileUsbReadCurrent ? FileUsbReadCurrent
                                                               : FileUsbReadInstant;
    if (a) a->setEnabled(enabled);
}

void TFormVeltoMain::ShowBusyCursor(bool busy) {
    if (busy == BusyCursorShown) return;
    BusyCursorShown = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormVeltoMain::ShowApplicationTitle(const std::string& title) { ApplicationTitle = title; }

void TFormVeltoMain::ShowModel(int ringRecordCount, const std::string& captionSuffix) {
    (void)ringRecordCount;
    std::string loaded = LoadedText("FormVeltoMain");
    setWindowTitle(
        Q(SelectLanguageText(loaded.empty() ? "Weather station" : loaded, "Wetterstation") +
          captionSuffix));
}

void TFormVeltoMain::ShowOnlineLayout(bool online) {
    for (QWidget* w : {static_cast<QWidget*>(GroupBoxPressure), static_cast<QWidget*>(GroupBoxOut),
                       static_cast<QWidget*>(GroupBoxIndoor), static_cast<QWidget*>(GroupBoxWind)})
        if (w) w->setVisible(online);
    QWidget* home = online ? TabSheetHistory : TabSheetDispNeu;
    if (!home || !home->layout() || !GroupBoxOffline || !GroupBoxReConnect) return;
    if (auto* grid = qobject_cast<QGridLayout*>(home->layout())) {
        // Where the live groups were: the offline note and the reconnect button.
        grid->addWidget(GroupBoxOffline, 1, 0, 1, 2);
        grid->addWidget(GroupBoxReConnect, 2, 0, 1, 2);
    } else {
        home->layout()->addWidget(GroupBoxOffline);
        home->layout()->addWidget(GroupBoxReConnect);
    }
    GroupBoxOffline->show();
    GroupBoxReConnect->show();
}

void TFormVeltoMain::ArmStartTimer(int ms) {
    TimerStartProgram->setSingleShot(true);
    TimerStartProgram->start(ms);
}

void TFormVeltoMain::StopStartTimer() { TimerStartProgram->stop(); }

void TFormVeltoMain::EnableReadTimer(bool enabled) {
    if (enabled && !TimerCheckRead->isActive()) TimerCheckRead->start();
    if (!enabled) TimerCheckRead->stop();
}

void TFormVeltoMain::RequestClose() {
    // The window closes when control is back in the message loop, not inside the transfer.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TFormVeltoMain::QueueConnectionStart() {
    BuildStationActions();
    // The first connection start may take minutes: it runs after the paint has returned.
    QTimer::singleShot(0, this, [this] { TimerStartProgramTimer(); });
}

void TFormVeltoMain::SetTimeSliceSpan(double days) { DiagramTimeSlice.SpanDays = days; }

double TFormVeltoMain::TimeSliceSpanDays() { return DiagramTimeSlice.SpanDays; }

void TFormVeltoMain::BuildStationActions() {
    if (mnuConnection) return;
    mnuConnection = new QMenu(Q("Geräte-&Verbindung"), this);
    mnuConnection->setObjectName("mnuConnection");
    auto add = [this](const char* name, const char* caption, std::function<void()> run) {
        QAction* a = mnuConnection->addAction(Q(caption));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, run] { RunWithLink(run); });
        return a;
    };
    FileUsbReadCurrent = add("FileUsbReadCurrent", "&Nur neuesten Datensatz vom Gerät lesen",
                             [this] { FileUsbReadCurrentExecute(); });
    FileUsbReadInstant = add("FileUsbReadInstant", "&Gerätedisplay auslesen",
                             [this] { FileUsbReadInstantExecute(); });
    FileUsbReadAll =
        add("FileUsbReadAll", "&Alle Daten vom Gerät lesen", [this] { ReadCompleteToBuffer(); });
    ActionConnectionClearBuffer =
        add("ConnectionClearBuffer", "&Puffer löschen", [this] { ConnectionClearBuffer(); });
    ActionConnectionClose =
        add("ConnectionClose", "Verbindung &beenden", [this] { ConnectionClose(); });
    if (auto* grid =
            TabSheetRain2 ? qobject_cast<QGridLayout*>(TabSheetRain2->layout()) : nullptr) {
        // Memory geometry and read progress.
        auto* memory = new QGroupBox(Q(" Speicher "), TabSheetRain2);
        memory->setObjectName("GroupBoxMemory");
        auto* rows = new QGridLayout(memory);
        const std::pair<const char*, QLabel**> labels[] = {
            {"Adressierung", &StaticTextAddressMode},       {"EEprom-Größe", &StaticTextEEpromSize},
            {"Instant-Adresse", &StaticTextInstantAddress}, {"Neue Position", &StaticTextNewPos},
            {"Zu lesen", &StaticTextRecordsToRead},         {"Gelesen", &StaticTextReadedRecords},
            {"Lesedauer", &StaticTextTimeForLastRead},      {"", &LabelMaximum}};
        int r = 0;
        for (const auto& [caption, target] : labels) {
            auto* value = new QLabel(memory);
            value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            *target = value;
            rows->addWidget(new QLabel(Q(caption), memory), r, 0);
            rows->addWidget(value, r++, 1);
        }
        rows->setRowStretch(r, 1);
        StaticTextAddressMode->setObjectName("StaticTextAddressMode");
        StaticTextEEpromSize->setObjectName("StaticTextEEpromSize");
        StaticTextInstantAddress->setObjectName("StaticTextInstantAddress");
        StaticTextNewPos->setObjectName("StaticTextNewPos");
        StaticTextRecordsToRead->setObjectName("StaticTextRecordsToRead");
        StaticTextReadedRecords->setObjectName("StaticTextReadedRecords");
        StaticTextTimeForLastRead->setObjectName("StaticTextTimeForLastRead");
        LabelMaximum->setObjectName("LabelMaximum");
        grid->addWidget(memory, 3, 0, 1, 2);
        for (int i = 0; i < static_cast<int>(StationText::Count); ++i)
            ShowStationText(static_cast<StationText>(i), Texts[i]);

        // The backup of the history table.
        auto* group = new QGroupBox(Q(" dBase-Datei anpassen "), TabSheetRain2);
        group->setObjectName("GroupBoxChangeDbase");
        auto* layout = new QHBoxLayout(group);
        ButtonChange_dBase = new QPushButton(Q("Ausführen"), group);
        ButtonChange_dBase->setObjectName("ButtonChange_dBase");
        layout->addWidget(ButtonChange_dBase);
        grid->addWidget(group, 1, 1);
        connect(ButtonChange_dBase, &QPushButton::clicked, this,
                [this] { ButtonChange_dBaseClick(); });
    }
    // The menu stays out of the menu bar: these are service actions.
    for (int i = 0; i < static_cast<int>(StationAction::Count); ++i)
        ShowActionEnabled(static_cast<StationAction>(i), ActionEnabled[i]);
}
