/*
 * Runs the Customize dialog, which edits the appearance fields of the settings record, the
 * preferences file and the host window's tool bars and panels. ShowOptionsDialog builds the
 * dialog, then calls FormShow, the modal loop and FormClose in that order. FormShow saves the
 * fields listed in kSavedFields, fills the controls and paints the samples. OK writes the
 * preferences and part of the record and switches the host's bars and panels. FormClose puts the
 * saved fields back on Cancel, then ApplyAppearance writes the remaining appearance fields (unless
 * cancelled) and redraws the whole table from the record.
 */
#include "solitaire/app/options_dialog.h"

#include "solitaire/app/animation.h"
#include "solitaire/app/background.h"
#include "solitaire/app/card_pictures.h"
#include "solitaire/app/preferences.h"
#include "solitaire/app/sounds.h"
#include "solitaire/app/table_drawing.h"
#include "solitaire/app/widgets.h"
#include "solitaire/engine/play_state.h"
#include "solitaire/engine/presentation.h"
#include "solitaire/engine/settings.h"
#include "solitaire/engine/setup.h"
#include "solitaire/engine/shared_state.h"
#include "solitaire/engine/utils.h"

#include "platform/app/cursor.h"
#include "platform/app/qtstring.h"
#include "platform/app/screen.h"
#include "platform/files/ini.h"
#include "platform/forms/form.h"
#include "platform/forms/help_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/qimage.h"
#include "platform/gdi/system_colors.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>
#include <optional>

namespace solitaire {
namespace {

using platform::gdi::Bitmap;
using platform::gdi::Color;

// Settings record position of the confirm-quit-game flag, read by FormShow and written by OK.
constexpr int kConfirmQuitGamePosition = 185; // width 1
constexpr int kColourWidth = 15;
// Four digits hold every picture number up to kLargestPictureCode.
constexpr int kPictureWidth = 4;

// The fields Cancel puts back, as they were when the dialog opened.
struct SavedField {
    int position;
    int width;
};
// saved_ keeps one string per entry, in this order; RestoreSavedAppearance writes them back
// unchanged.
constexpr std::array<SavedField, 9> kSavedFields{{{kCardSizePosition, kCardSizeWidth},
                                                  {kDeckPosition, kDeckWidth},
                                                  {kFadeBackgroundPosition, 1},
                                                  {kCardBackPosition, kCardBackWidth},
                                                  {kBackgroundPicturePosition, kPictureWidth},
                                                  {kBackgroundColourPosition, kColourWidth},
                                                  {kBackgroundFixedColourPosition, kColourWidth},
                                                  {kBackgroundDefaultPosition, 1},
                                                  {play::kUntidyPilesField, 1}}};

// Meaning of a background node's state code.
constexpr int kCustomColourCode = 1;
// Codes 2..1000 are background picture numbers.
constexpr int kLargestPictureCode = 1000; // above: the colour value itself
// The fade gradient is drawn only when the display shows more colours than this.
constexpr int kManyColours = 256;
// Small and medium cards come with one back only.
constexpr const char* kOnlyBackOfSmallCards = "006";

// Tree contents: a caption with its state code (0 for groups) and its children.
struct Node {
    const char* caption;
    int code;
    std::vector<Node> children;
};

// A leaf's code is a card-back number, which selectedBack pads with zeros for the settings record.
const std::vector<Node>& cardBackTree() {
    static const std::vector<Node> tree{{"Animals", 0, {{"Tropical fish", 19, {}}}},
                                        {"Children", 0, {{"Snowman", 3, {}}}},
                                        {"Flowers", 0, {{"Roses", 14, {}}}},
                                        {"Geometric", 0, {{"Plaiting 1", 11, {}}}},
                                        {"Paintings", 0, {{"Boat", 1, {}}}}};
    return tree;
}

// Every leaf under "Colors" has a code above kLargestPictureCode, and each picture leaf a code in
// 2..1000, so backgroundChoiceOf and isColourCode sort them by code alone.
const std::vector<Node>& backgroundTree() {
    static const std::vector<Node> tree{
        {"Colors",
         0,
         {{"Blue", 16711680, {}},
          {"Green", 32768, {}},
          {"Navy", 8388608, {}},
          {"Olive", 32896, {}},
          {"Teal", 8421376, {}},
          {"White", 16777215, {}}}},
        {"Over 256 colors",
         0,
         {{"Metal", 0, {{"Metal gold", 287, {}}}},
          {"Nature", 0, {{"Meadow", 324, {}}}},
          {"Tissue", 0, {{"Moquette 1", 296, {}}}},
          {"Walls", 0, {{"Brick wall 1", 304, {}}}},
          {"Wood", 0, {{"Parquet", 311, {}}}}}},
        {"Under 256 colors", 0, {{"Geometricals", 0, {{"Moquette", 102, {}}}}}}};
    return tree;
}

// Tree icons, in image-list order.
constexpr std::array<const char*, 5> kTreeIconNames{"TREE1", "TREE2", "N_TREE3", "N_TREE4",
                                                    "N_TREE5"};
// Indexes into kTreeIconNames and the icon array built from it in FormShow.
enum TreeIcon { kGroupIcon = 0, kOpenGroupIcon = 1, kBackIcon = 2, kBackgroundIcon = 3 };

// What the background node with state code s stores.
struct BackgroundChoice {
    // picture stays "0" unless the code is a picture number; fixedColour stays 0 unless the code
    // is a colour value.
    std::string picture;
    bool isDefault;
    int fixedColour;
};

// For example, code 0 (a group) gives the default, 304 gives picture "304", and 32768 gives fixed
// colour 32768 with no picture.
BackgroundChoice backgroundChoiceOf(int code) {
    if (code <= 0)
        return {"0", true, 0};
    if (code == kCustomColourCode)
        return {"0", false, 0};
    if (code <= kLargestPictureCode)
        return {std::to_string(code), false, 0};
    return {"0", false, code};
}

// The custom colour and the fixed colours are the codes painted as a plain fill or a fade, not as
// a picture.
bool isColourCode(int code) {
    return code == kCustomColourCode || code > kLargestPictureCode;
}

std::string yesNo(bool on) {
    return on ? "Y" : "N";
}

int intField(int position, int width) {
    return fnStrToInt(fnReadSettingsField(position, width));
}

// Rows are 26 pixels apart from y 14, so row 3 sits at y 92.
QCheckBox* placeCheckBox(QWidget* page, const char* name, const char* caption, int row) {
    auto* box = place<QCheckBox>(page, name, 16, 14 + row * 26, 260, 22);
    box->setText(caption);
    return box;
}

// Walks the nodes depth first and stores each code under Qt::UserRole, where codeOf reads it back.
void addNodes(QTreeWidget& tree, QTreeWidgetItem* parent, const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, node.caption);
        item->setData(0, Qt::UserRole, node.code);
        addNodes(tree, item, node.children);
    }
}

// With nothing selected the code is 0, the same as a group.
int codeOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

// Returns the first match in pre-order, so code 0 finds the first group ("Animals" or "Colors"); a
// code no node carries yields nullptr, which leaves the tree with no current item.
QTreeWidgetItem* findNode(QTreeWidget& tree, int code) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (codeOf(*it) == code)
            return *it;
    return nullptr;
}

// Form layout, in the form's pixels.
constexpr int kDialogWidth = 436, kDialogHeight = 336;
constexpr int kTreeLeft = 12, kTreeTop = 30, kTreeWidth = 180, kTreeHeight = 188;
constexpr int kSampleLeft = 204, kSampleTop = 30, kSampleWidth = 196, kSampleHeight = 188;
constexpr int kBackSampleWidth = 71, kBackSampleHeight = 96; // always the large card size

class OptionsDialog : public platform::forms::Dialog {
public:
    OptionsDialog(QWidget* parent, OptionsHost& host);

    void FormShow();
    void FormClose();
    // True unless OK was pressed during this showing.
    bool cancelled() const { return cancelled_; }

private:
    // 0 while no node is selected, so such a state is painted like a group.
    int backgroundCode() const { return codeOf(trvBackGround_->currentItem()); }
    // The custom code takes the colour FormShow chose; any other code is used as the colour value
    // itself.
    Color colourOfCode(int code) const {
        return code == kCustomColourCode ? customColour_ : static_cast<Color>(code);
    }
    // The chosen back's number as the settings record keeps it; none while a group is
    // selected.
    std::optional<std::string> selectedBack() const {
        // Groups have code 0 and no selection gives 0, so both yield no back.
        const int code = codeOf(trvCardBack_->currentItem());
        if (code <= 0)
            return std::nullopt;
        return fnIntZeroPad(code, kCardBackWidth);
    }

    void FillSampleColour(Bitmap& image, Color colour) const;
    void ShowBackgroundSample();
    void ShowCardBackSample();
    void RefreshSamples();
    void chkFadeBackgroundClick();
    void btnOKClick();
    void ApplyAppearance();
    void RestoreSavedAppearance();
    void showSamples();

    OptionsHost& host_;
    bool cancelled_ = true;
    // The strings of the kSavedFields entries as FormShow read them.
    std::array<std::string, kSavedFields.size()> saved_;
    // The stored background colour, or the button-face colour when the record holds 0.
    Color customColour_ = 0;

    QTabWidget* TabbedNotebook1_;
    QCheckBox* chkTBLargeIcons_;
    QCheckBox* chkTBFlatBtn_;
    QCheckBox* chkShowTime_;
    QCheckBox* chkShowScore_;
    QCheckBox* chkWinningAnimation_;
    QCheckBox* chkConfirmQuitGame_;
    QCheckBox* chkConfirmOnExit_;
    QTreeWidget* trvCardBack_;
    QLabel* lblDecks_;
    QLabel* imgSfondoEsempio2_;
    QLabel* imgDorsoEsempio_;
    QTreeWidget* trvBackGround_;
    QLabel* lblBackGround_;
    QLabel* imgSfondoEsempio_;
    QCheckBox* chkFadeBackground_;
    QCheckBox* chkSoundsEnabled_;

    Bitmap backgroundSample_; // imgSfondoEsempio
    Bitmap deckSample_;       // imgSfondoEsempio2, beneath the back
    Bitmap backPicture_;      // the back as loaded, corners not yet matched to the sample
};

// Builds the four tabs, the trees with all their nodes expanded, and the buttons; the values are
// filled in later by FormShow.
OptionsDialog::OptionsDialog(QWidget* parent, OptionsHost& host) : Dialog(parent), host_(host) {
    setObjectName("TfrmCustomize_Zevodadu");
    setWindowTitle("Customize");
    setCentredOnScreen(true);
    setFixedSize(kDialogWidth, kDialogHeight);

    TabbedNotebook1_ = place<QTabWidget>(this, "TabbedNotebook1", 8, 8, 420, 282);
    auto* general = new QWidget;
    auto* decks = new QWidget;
    auto* backgrounds = new QWidget;
    auto* sounds = new QWidget;
    TabbedNotebook1_->addTab(general, "&General");
    TabbedNotebook1_->addTab(decks, "&Decks  ");
    TabbedNotebook1_->addTab(backgrounds, "&Backgrounds");
    TabbedNotebook1_->addTab(sounds, "&Sounds");

    chkTBLargeIcons_ = placeCheckBox(general, "chkTBLargeIcons", "&Large buttons", 0);
    chkTBFlatBtn_ = placeCheckBox(general, "chkTBFlatBtn", "&Flat buttons", 1);
    chkShowTime_ = placeCheckBox(general, "chkShowTime", "Show &time", 2);
    chkShowScore_ = placeCheckBox(general, "chkShowScore", "Show sco&re", 3);
    chkWinningAnimation_ = placeCheckBox(general, "chkWinningAnimation", "&Winning animation", 4);
    chkConfirmQuitGame_ = placeCheckBox(general, "chkConfirmQuitGame", "C&onfirm quit game", 5);
    chkConfirmOnExit_ = placeCheckBox(general, "chkConfirmOnExit", "Confirm on e&xit", 6);

    lblDecks_ = place<QLabel>(decks, "lblDecks", kTreeLeft, 8, 390, 20);
    lblDecks_->setText("Select a card back:");
    trvCardBack_ = place<QTreeWidget>(decks, "trvCardBack", kTreeLeft, kTreeTop, kTreeWidth,
                                      kTreeHeight);
    imgSfondoEsempio2_ = place<QLabel>(decks, "imgSfondoEsempio2", kSampleLeft, kSampleTop,
                                       kSampleWidth, kSampleHeight);
    // Centres the back in its sample: (196 - 71) / 2 = 62 across and (188 - 96) / 2 = 46 down,
    // relative to the deck sample label that is its parent.
    imgDorsoEsempio_ = place<QLabel>(imgSfondoEsempio2_, "imgDorsoEsempio",
                                     (kSampleWidth - kBackSampleWidth) / 2,
                                     (kSampleHeight - kBackSampleHeight) / 2, kBackSampleWidth,
                                     kBackSampleHeight);

    lblBackGround_ = place<QLabel>(backgrounds, "lblBackGround", kTreeLeft, 8, 390, 20);
    lblBackGround_->setText("Select a background:");
    trvBackGround_ = place<QTreeWidget>(backgrounds, "trvBackGround", kTreeLeft, kTreeTop,
                                        kTreeWidth, kTreeHeight);
    imgSfondoEsempio_ = place<QLabel>(backgrounds, "imgSfondoEsempio", kSampleLeft, kSampleTop,
                                      kSampleWidth, kSampleHeight);
    chkFadeBackground_ = place<QCheckBox>(backgrounds, "chkFadeBackground", kTreeLeft, 224, 260, 22);
    chkFadeBackground_->setText("&Fade background");

    // The caption is inverted: checked means sounds are off, and FormShow and OK convert each way.
    chkSoundsEnabled_ = placeCheckBox(sounds, "chkSoundsEnabled", "Disable all &sounds", 0);

    for (QTreeWidget* tree : {trvCardBack_, trvBackGround_}) {
        tree->setHeaderHidden(true);
        tree->setIconSize({16, 16});
    }
    addNodes(*trvCardBack_, nullptr, cardBackTree());
    addNodes(*trvBackGround_, nullptr, backgroundTree());
    trvCardBack_->expandAll();
    trvBackGround_->expandAll();

    auto* btnOK = place<QPushButton>(this, "btnOK", 186, 300, 75, 25);
    btnOK->setText("OK");
    btnOK->setDefault(true);
    auto* btnAnnulla = place<QPushButton>(this, "btnAnnulla", 268, 300, 75, 25);
    btnAnnulla->setText("Cancel");
    // The Cancel button is also the dialog's escape button.
    setCancelButton(btnAnnulla);
    auto* btnAiuto = place<QPushButton>(this, "btnAiuto", 350, 300, 75, 25);
    btnAiuto->setText("&?");
    platform::forms::setHelpContext(*this, kOptionsHelpContext, btnAiuto);

    using platform::app::runGuarded;
    // The choices are written before the dialog closes with Ok, so FormClose sees cancelled_
    // already false.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            btnOKClick();
            closeWith(platform::forms::ModalResult::Ok);
        });
    });
    // Cancel only marks the dialog; FormClose restores the saved fields.
    connect(btnAnnulla, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        closeWith(platform::forms::ModalResult::Cancel);
    });
    connect(trvBackGround_, &QTreeWidget::currentItemChanged, this,
            [this] { runGuarded([this] { ShowBackgroundSample(); }); });
    // Selecting a group leaves the previous back sample and caption in place.
    connect(trvCardBack_, &QTreeWidget::currentItemChanged, this, [this] {
        if (selectedBack())
            runGuarded([this] { ShowCardBackSample(); });
    });
    // Each tab change copies or refills the deck sample, so it matches the background chosen on
    // the other tab.
    connect(TabbedNotebook1_, &QTabWidget::currentChanged, this,
            [this] { runGuarded([this] { RefreshSamples(); }); });
    connect(chkFadeBackground_, &QCheckBox::clicked, this,
            [this] { runGuarded([this] { chkFadeBackgroundClick(); }); });
}

// Fades toward 0 only when the box is ticked and the display has more than 256 colours; otherwise
// a plain fill with a clear pen, one pixel past the width and height.
void OptionsDialog::FillSampleColour(Bitmap& image, Color colour) const {
    if (chkFadeBackground_->isChecked() && fnColorCount() > kManyColours)
        fnGradientFill(image, image.rect(), colour, 0);
    else
        platform::gdi::rectangle(image, {0, 0, image.width() + 1, image.height() + 1},
                                 {0, 1, platform::gdi::PenStyle::Clear}, {colour});
}

void OptionsDialog::FormShow() {
    platform::app::ScopedScreenCursor hourglass(platform::app::CursorShape::Wait);
    // Every showing starts cancelled; only OK clears it.
    cancelled_ = true;
    for (std::size_t i = 0; i < kSavedFields.size(); ++i)
        saved_[i] = fnReadSettingsField(kSavedFields[i].position, kSavedFields[i].width);
    const int storedColour = intField(kBackgroundColourPosition, kColourWidth);
    // A stored colour of 0 means none was chosen yet, so the custom colour starts as the button
    // face.
    customColour_ = storedColour != 0
                        ? static_cast<Color>(storedColour)
                        : platform::gdi::systemColorValue(platform::gdi::SystemColor::ButtonFace);

    chkFadeBackground_->setChecked(fnReadSettingsField(kFadeBackgroundPosition, 1) == "Y");
    // Selecting nodes runs their change handlers; the samples are painted below instead.
    const QSignalBlocker blockBacks(trvCardBack_), blockBackgrounds(trvBackGround_);
    // A stored back that no node lists leaves no back selected, and ShowCardBackSample then falls
    // back to the stored number.
    trvCardBack_->setCurrentItem(
        findNode(*trvCardBack_, intField(kCardBackPosition, kCardBackWidth)));
    // Fresh bitmaps, so a sample from an earlier showing never remains.
    backgroundSample_ = Bitmap(kSampleWidth, kSampleHeight);
    deckSample_ = Bitmap(kSampleWidth, kSampleHeight);

    const int fixedColour = intField(kBackgroundFixedColourPosition, kColourWidth);
    const int picture = intField(kBackgroundPicturePosition, kPictureWidth);
    int selectCode;
    if (fnReadSettingsField(kBackgroundDefaultPosition, 1) == "Y") {
        // The default is the group node "Colors", so OK without a change keeps the default.
        PaintBackground(backgroundSample_, kDefaultGreenMode, 0, true, 0);
        selectCode = 0;
    } else if (fixedColour != 0) {
        // The default flag is tested first, then the fixed colour, then the picture; for instance
        // default "N", fixed colour 0 and picture 304 paint picture 304 and select "Brick wall 1".
        FillSampleColour(backgroundSample_, static_cast<Color>(fixedColour));
        selectCode = fixedColour;
    } else if (picture != 0) {
        PaintBackground(backgroundSample_, picture, 0, true, 0);
        selectCode = picture;
    } else {
        // Neither colour nor picture is set, so the custom colour is shown; no node in the
        // background tree carries kCustomColourCode, so nothing ends up selected.
        FillSampleColour(backgroundSample_, customColour_);
        selectCode = kCustomColourCode;
    }
    trvBackGround_->setCurrentItem(findNode(*trvBackGround_, selectCode));

    // The blockers stay in force to the end of FormShow, so these direct calls are what paint the
    // samples.
    RefreshSamples();
    ShowCardBackSample();
    chkSoundsEnabled_->setChecked(fnReadSettingsField(kSoundsEnabledPosition, 1) != "Y");

    // Icons are built anew on each showing from the masked resource pictures.
    std::array<QIcon, kTreeIconNames.size()> icons;
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i] = QIcon(maskedResourcePixmap(kTreeIconNames[i]));
    for (QTreeWidget* tree : {trvCardBack_, trvBackGround_}) {
        // Leaves get the back or background icon; every node with children gets the closed group
        // icon, with the open one as its Selected pixmap.
        const QIcon& leafIcon = tree == trvCardBack_ ? icons[kBackIcon] : icons[kBackgroundIcon];
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->childCount() == 0) {
                (*it)->setIcon(0, leafIcon);
                continue;
            }
            QIcon groupIcon = icons[kGroupIcon];
            groupIcon.addPixmap(icons[kOpenGroupIcon].pixmap(16, 16), QIcon::Selected);
            (*it)->setIcon(0, groupIcon);
        }
    }

    const platform::files::IniFile preferences = PreferencesFile();
    // The preference defaults: small, flat buttons and no confirmation on exit when the keys are
    // absent.
    chkTBLargeIcons_->setChecked(preferences.readString(kPreferenceSection, "ToolBar_Large", "N") == "Y");
    chkTBFlatBtn_->setChecked(preferences.readString(kPreferenceSection, "ToolBar_Flat", "Y") == "Y");
    // Time, score and confirm-quit-game are on unless the field is exactly "N"; the winning
    // animation is on only for "Y".
    chkShowTime_->setChecked(fnReadSettingsField(kShowTimePosition, 1) != "N");
    chkShowScore_->setChecked(fnReadSettingsField(kShowScorePosition, 1) != "N");
    chkWinningAnimation_->setChecked(fnReadSettingsField(kWinningAnimationPosition, 1) == "Y");
    chkConfirmQuitGame_->setChecked(fnReadSettingsField(kConfirmQuitGamePosition, 1) != "N");
    chkConfirmOnExit_->setChecked(preferences.readString(kPreferenceSection, "ConfirmQuit", "N") == "Y");

    // Centres the dialog on the screen from its current size.
    move((platform::app::screenWidth() - width()) / 2, (platform::app::screenHeight() - height()) / 2);
}

// Runs when the background selection changes; the deck sample is only brought into line by the
// next RefreshSamples.
void OptionsDialog::ShowBackgroundSample() {
    platform::app::ScopedScreenCursor hourglass(platform::app::CursorShape::Wait);
    const int code = backgroundCode();
    // Colours repaint the existing sample in place.
    if (isColourCode(code)) {
        FillSampleColour(backgroundSample_, colourOfCode(code));
    } else {
        // Groups show the default green; pictures are drawn once or tiled as on the table.
        backgroundSample_ = Bitmap(kSampleWidth, kSampleHeight);
        PaintBackground(backgroundSample_, code <= 0 ? kDefaultGreenMode : code, 0, true, 0);
    }
    if (const QTreeWidgetItem* node = trvBackGround_->currentItem())
        lblBackGround_->setText(node->text(0));
    showSamples();
}

void OptionsDialog::ShowCardBackSample() {
    platform::app::ScopedScreenCursor hourglass(platform::app::CursorShape::Wait);
    // With a group or no node selected, the back stored in the record is shown.
    const std::string number =
        selectedBack().value_or(fnReadSettingsField(kCardBackPosition, kCardBackWidth));
    // The sample is always a large card, whatever size the table uses.
    fnLoadImageFile(backPicture_, "DB" + number);
    // The caption is only changed for a leaf.
    if (const QTreeWidgetItem* node = trvCardBack_->currentItem(); node && selectedBack())
        lblDecks_->setText(node->text(0));
    showSamples();
}

// Colours fill both samples separately; a picture or the default is copied from the background
// sample.
void OptionsDialog::RefreshSamples() {
    const int code = backgroundCode();
    if (isColourCode(code)) {
        FillSampleColour(backgroundSample_, colourOfCode(code));
        FillSampleColour(deckSample_, colourOfCode(code));
    } else {
        deckSample_ = backgroundSample_;
    }
    showSamples();
}

// Shows both samples; the back's rounded corners show the background beneath it.
void OptionsDialog::showSamples() {
    imgSfondoEsempio_->setPixmap(toPixmap(backgroundSample_));
    imgSfondoEsempio2_->setPixmap(toPixmap(deckSample_));
    // Works on a copy, so backPicture_ keeps its own corners and can be matched again under
    // another background.
    Bitmap back = backPicture_;
    CopyCornerPixels(back, {0, 0}, deckSample_, {imgDorsoEsempio_->x(), imgDorsoEsempio_->y()},
                     back.width(), back.height());
    imgDorsoEsempio_->setPixmap(toPixmap(back));
}

// Only colour fills depend on the fade box; pictures and the default are left as they are.
void OptionsDialog::chkFadeBackgroundClick() {
    const int code = backgroundCode();
    if (!isColourCode(code))
        return;
    FillSampleColour(backgroundSample_, colourOfCode(code));
    showSamples();
}

// Writes every choice to the preferences and some of them to the settings record at once; the
// background and fade fields of the record wait for ApplyAppearance.
void OptionsDialog::btnOKClick() {
    cancelled_ = false;
    platform::files::IniFile preferences = PreferencesFile();
    const auto writeFlag = [&](const char* key, bool on) {
        preferences.writeString(kPreferenceSection, key, yesNo(on));
    };
    const bool soundsOff = chkSoundsEnabled_->isChecked();
    writeFlag("Sounds_Enabled", !soundsOff);
    if (const auto back = selectedBack())
        fnWriteSettingsField(kCardBackPosition, kCardBackWidth, *back);
    // Read back from the record, so this is the selected back or, with a group selected, the back
    // already stored.
    preferences.writeInteger(kPreferenceSection, "Back_Card",
                             intField(kCardBackPosition, kCardBackWidth));
    // No node selected (settings the tree does not list): the background stays as it is.
    if (trvBackGround_->currentItem()) {
        const BackgroundChoice choice = backgroundChoiceOf(backgroundCode());
        preferences.writeString(kPreferenceSection, "Background_bmp", choice.picture);
        // The custom colour is written whichever background is chosen.
        preferences.writeInteger(kPreferenceSection, "Background_Col",
                                 static_cast<int>(customColour_));
        preferences.writeInteger(kPreferenceSection, "Background_Fixed_Col", choice.fixedColour);
        writeFlag("Background_Def", choice.isDefault);
    }
    writeFlag("Fade_Background", chkFadeBackground_->isChecked());
    fnWriteSettingsField(kSoundsEnabledPosition, 1, yesNo(!soundsOff));
    writeFlag("ToolBar_Large", chkTBLargeIcons_->isChecked());
    writeFlag("ToolBar_Flat", chkTBFlatBtn_->isChecked());
    writeFlag("Show_Time", chkShowTime_->isChecked());
    writeFlag("Show_Score", chkShowScore_->isChecked());
    writeFlag("ConfirmQuit", chkConfirmOnExit_->isChecked());
    writeFlag("ConfirmQuitGame", chkConfirmQuitGame_->isChecked());
    writeFlag("Winning_Animation", chkWinningAnimation_->isChecked());
    fnWriteSettingsField(kShowTimePosition, 1, yesNo(chkShowTime_->isChecked()));
    fnWriteSettingsField(kShowScorePosition, 1, yesNo(chkShowScore_->isChecked()));
    // The host switches bars and panels with its save argument false; the flags are written to the
    // preferences above.
    host_.SetToolbarLarge(chkTBLargeIcons_->isChecked(), false);
    host_.SetToolbarFlat(chkTBFlatBtn_->isChecked(), false);
    host_.SetShowTime(chkShowTime_->isChecked(), false);
    host_.SetShowScore(chkShowScore_->isChecked(), false);
    fnWriteSettingsField(kConfirmQuitGamePosition, 1, yesNo(chkConfirmQuitGame_->isChecked()));
    fnWriteSettingsField(kWinningAnimationPosition, 1, yesNo(chkWinningAnimation_->isChecked()));
}

// The settings record takes the choices (unless cancelled), then the table is drawn anew.
void OptionsDialog::ApplyAppearance() {
    // After Cancel the record already holds the saved strings, so only the redraw below takes
    // place.
    if (!cancelled_) {
        fnWriteSettingsField(kFadeBackgroundPosition, 1, yesNo(chkFadeBackground_->isChecked()));
        // Any card size other than "B" is forced to the single back those cards have, whatever was
        // selected.
        if (fnReadSettingsField(kCardSizePosition, kCardSizeWidth) != "B")
            fnWriteSettingsField(kCardBackPosition, kCardBackWidth, kOnlyBackOfSmallCards);
        else if (const auto back = selectedBack())
            fnWriteSettingsField(kCardBackPosition, kCardBackWidth, *back);
        if (trvBackGround_->currentItem()) {
            const int code = backgroundCode();
            const BackgroundChoice choice = backgroundChoiceOf(code);
            fnWriteSettingsField(kBackgroundPicturePosition, kPictureWidth, choice.picture);
            // The colour field holds the custom colour only while the custom code is chosen,
            // otherwise 0.
            fnWriteSettingsField(kBackgroundColourPosition, kColourWidth,
                                 std::to_string(code == kCustomColourCode
                                                    ? static_cast<int>(customColour_)
                                                    : 0));
            fnWriteSettingsField(kBackgroundFixedColourPosition, kColourWidth,
                                 std::to_string(choice.fixedColour));
            fnWriteSettingsField(kBackgroundDefaultPosition, 1, yesNo(choice.isDefault));
        }
    }
    // The card set below skips the back while the card table is empty; the back is wanted
    // in any case.
    fnLoadImageFile(sharedObjects.CardBackImage,
                    "D" + fnReadSettingsField(kCardSizePosition, kCardSizeWidth) +
                        fnReadSettingsField(kCardBackPosition, kCardBackWidth));
    // Applies the size, lays out the table, paints the background into the back buffer, draws the
    // table there and flips it to the window, in that order.
    fnApplyCardSize();
    fnLayoutTable();
    fnPaintConfiguredBackground(sharedObjects.BackBuffer);
    presentation().fnDrawTable(Surface::BackBuffer, false);
    presentation().fnFlipBackBuffer();
    presentation().UpdateMainWindow();
}

// Writes the nine saved strings back, undoing the fields OK and ApplyAppearance change.
void OptionsDialog::RestoreSavedAppearance() {
    for (std::size_t i = 0; i < kSavedFields.size(); ++i)
        fnWriteSettingsField(kSavedFields[i].position, kSavedFields[i].width, saved_[i]);
}

void OptionsDialog::FormClose() {
    {
        platform::app::ScopedScreenCursor hourglass(platform::app::CursorShape::Wait);
        // Hidden first so the window beneath is repainted before the table is redrawn.
        hide();
        presentation().UpdateMainWindow();
        if (cancelled_)
            RestoreSavedAppearance();
        // Runs on Cancel too, redrawing the table from the restored record.
        ApplyAppearance();
    }
    // The selection is drawn after the hourglass is gone, first into the back buffer and then onto
    // the window.
    presentation().DrawSelection(Surface::BackBuffer, false);
    presentation().DrawSelection(Surface::Window, true);
}

} // namespace

// Returns true only when the dialog closed through OK.
bool ShowOptionsDialog(QWidget* parent, OptionsHost& host) {
    std::optional<OptionsDialog> dialog;
    {
        // The hourglass covers only the construction; FormShow shows its own.
        platform::app::ScopedScreenCursor hourglass(platform::app::CursorShape::Wait);
        dialog.emplace(parent, host);
    }
    dialog->FormShow();
    dialog->showModal();
    dialog->FormClose();
    return !dialog->cancelled();
}

} // namespace solitaire
