/*
 * Shows program information in a window of fixed size. The constructor creates the controls once
 * and leaves the texts that depend on the language to FormActivate, which it calls last because
 * that method writes to the labels and the button. The controls are children of the window, so Qt
 * deletes them with it.
 */
#include "UnitAbout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "DisplayPictures.h"
#include "platform/LanguageSelect.h"

TFormAbout* FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormAbout");
    setWindowTitle("ZEV Velto Info");
    SetFixedClientSize(444, 244);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 12);
    ImageZev = new QLabel(this);
    ImageZev->setObjectName("ImageZev");
    ImageZev->setFixedSize(96, 96);
    ImageZev->setPixmap(AboutPicture());
    LabelExeName = new QLabel("ZEV Velto", this);
    LabelExeName->setObjectName("LabelExeName");
    QFont bold = LabelExeName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    LabelExeName->setFont(bold);
    LabelVersion = new QLabel("Version 1.0 (Build 1)", this);
    LabelVersion->setObjectName("LabelVersion");
    // The maker's lines; their texts are set at every showing.
    int row = 2;
    // The reference to the array element makes each new label land in MakerLines. Rows 2 to 7 are
    // filled, the names run from LabelAbout1 to LabelAbout6, and row ends at 8, where the close
    // button goes.
    for (QLabel*& label : MakerLines) {
        label = new QLabel(this);
        label->setObjectName(QString("LabelAbout%1").arg(row - 1));
        grid->addWidget(label, row++, 1);
    }
    ButtonClose = new QPushButton(this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    grid->addWidget(ImageZev, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(LabelExeName, 0, 1);
    grid->addWidget(LabelVersion, 1, 1);
    grid->addWidget(ButtonClose, row, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(2);
    FormActivate();
}

void TFormAbout::FormActivate() {
    struct TLine {
        const char* English;
        const char* German;
    };
    // The order is the order on screen, and the count must equal the size of MakerLines. Lines
    // that read the same in both languages simply repeat their text.
    static const TLine lines[6] = {{"Weather station for the PC", "Wetterstation für den PC"},
                                   {"ZEV Brannvik", "ZEV Brannvik"},
                                   {"All rights reserved.", "Alle Rechte vorbehalten."},
                                   {"Service and help:", "Service und Hilfe:"},
                                   {"service@zev-brannvik.example", "service@zev-brannvik.example"},
                                   {"www.zev-brannvik.example", "www.zev-brannvik.example"}};
    for (int i = 0; i < 6; ++i)
        MakerLines[i]->setText(QString::fromUtf8(SelectLanguageText(lines[i].English, lines[i].German)));
    ButtonClose->setText(QString::fromUtf8(SelectLanguageText("&Close", "&Schließen")));
}

void TFormAbout::ButtonCloseClick() { accept(); }

// The comparison matters when a second window exists: destroying one that FormAbout does not point
// to leaves the pointer alone.
TFormAbout::~TFormAbout() {
    // The global never outlives the window it points to.
    if (FormAbout == this) FormAbout = nullptr;
}
