#include "UnitAbout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "DisplayPictures.h"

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
    // The maker's lines.
    const char* const lines[] = {"Wetterstation für den PC", "ZEV Brannvik",
                                 "Alle Rechte vorbehalten.", "Service und Hilfe:",
                                 "service@zev-brannvik.example", "www.zev-brannvik.example"};
    int row = 2;
    for (const char* line : lines) {
        auto* label = new QLabel(QString::fromUtf8(line), this);
        label->setObjectName(QString("LabelAbout%1").arg(row - 1));
        grid->addWidget(label, row++, 1);
    }
    ButtonClose = new QPushButton(QString::fromUtf8("&Schließen"), this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    grid->addWidget(ImageZev, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(LabelExeName, 0, 1);
    grid->addWidget(LabelVersion, 1, 1);
    grid->addWidget(ButtonClose, row, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(2);
}

void TFormAbout::ButtonCloseClick() { accept(); }

TFormAbout::~TFormAbout() {
    // The global never outlives the window it points to.
    if (FormAbout == this) FormAbout = nullptr;
}
