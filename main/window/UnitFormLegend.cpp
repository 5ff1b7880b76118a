/*
 * Builds a small legend window that pairs four trend pictures with their words. The constructor
 * creates the labels, lets LegendTextsLoader change the words if one is set, and ends with
 * FormCreate, which fills in the pictures.
 */
#include "UnitFormLegend.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "DisplayPictures.h"

TFormLegende* FormLegende = nullptr;
std::function<void()> LegendTextsLoader;

TFormLegende::TFormLegende(QWidget* parent) : TActivatedDialog(parent) {
    // The loader below reaches this window through the global, so it is set first.
    FormLegende = this;
    setObjectName("FormLegende");
    setWindowTitle("Legende der Symbole");
    auto* outer = new QVBoxLayout(this);
    GroupBoxLegendArchiv = new QGroupBox(" Trend-Symbole ", this);
    GroupBoxLegendArchiv->setObjectName("GroupBoxLegendArchiv");
    outer->addWidget(GroupBoxLegendArchiv);
    auto* grid = new QGridLayout(GroupBoxLegendArchiv);
    // Creates one grid row and stores both labels in members through the reference parameters.
    // FormCreate uses all four image members without a null test, so each needs its row.
    auto row = [&](int r, QLabel*& image, const char* imageName, QLabel*& label,
                   const char* labelName, const char* text) {
        image = new QLabel(GroupBoxLegendArchiv);
        image->setObjectName(imageName);
        image->setFixedSize(24, 24);
        image->setAlignment(Qt::AlignCenter);
        label = new QLabel(QString::fromUtf8(text), GroupBoxLegendArchiv);
        label->setObjectName(labelName);
        grid->addWidget(image, r, 0);
        grid->addWidget(label, r, 1);
    };
    row(0, Image2, "Image2", LabelFalling, "LabelFalling", "fallend");
    row(1, Image3, "Image3", LabelRising, "LabelRising", "steigend");
    row(2, Image4, "Image4", LabelSteady, "LabelSteady", "stabil");
    row(3, Image1, "Image1", LabelNoResult, "LabelNoResult", "kein Messwert");
    // Calling an empty std::function would throw, hence the test. All labels exist by now.
    if (LegendTextsLoader) LegendTextsLoader();
    FormCreate();
}

void TFormLegende::FormCreate() {
    const std::vector<QPixmap>& trends = ImageListTrendSymbols();
    // Array order is picture order, not row order: picture 0 goes to Image1 in the last row,
    // picture 1 to Image2 in the first.
    QLabel* images[4] = {Image1, Image2, Image3, Image4};
    for (int i = 0; i < 4; ++i) images[i]->setPixmap(ListPicture(trends, i));
}

TFormLegende::~TFormLegende() {
    // The global never outlives the window it points to.
    if (FormLegende == this) FormLegende = nullptr;
}
