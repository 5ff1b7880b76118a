#include "UnitAbout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TFormAbout* FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormAbout");
    setWindowTitle("ZEV Velto Info");
    SetFixedClientSize(444, 244);
    auto* grid = new QGridLayout(this);
    ImageZev = new QLabel(this);
    ImageZev->setObjectName("ImageZev");
    ImageZev->setFixedSize(96, 96);
    LabelExeName = new QLabel("ZEV Velto", this);
    LabelExeName->setObjectName("LabelExeName");
    QFont bold = LabelExeName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    LabelExeName->setFont(bold);
    LabelVersion = new QLabel("Version 1.0", this);
    LabelVersion->setObjectName("LabelVersion");
    ButtonClose = new QPushButton(QString::fromUtf8("&Schließen"), this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ImageZev, 0, 0, 2, 1);
    grid->addWidget(LabelExeName, 0, 1);
    grid->addWidget(LabelVersion, 1, 1);
    grid->addWidget(ButtonClose, 2, 1, Qt::AlignRight);
}

TFormAbout::~TFormAbout() {
    // The global never outlives the window it points to.
    if (FormAbout == this) FormAbout = nullptr;
}
