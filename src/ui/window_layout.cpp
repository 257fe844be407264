/*
 * Builds the widgets of the main window from constant tables. kAreas describes the nested
 * containers, kControlPlaces where each control of the model stands, and kKeyboardOrder lists
 * controls and the window's own widgets in the order they are created, which Qt takes as the
 * default tab order. layOutMainWindow() walks that list; placeOf() turns each stop into a uniform
 * Place, and Builder creates the widget together with the containers it still lacks. Widgets find
 * each other by object name, so a label must be created before the widget it captions. Once
 * everything exists, the covering value fields are raised over their neighbours.
 */
#include "ui/window_layout.h"

#include "model/controls.h"
#include "ui/attribute_list_box.h"
#include "ui/fonts.h"
#include "ui/photo_preview.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <variant>

namespace ardix::ui {
namespace {

// The bands, tab controls, pages and group boxes that hold the controls.
enum class Area {
    // The root of the area tree. It has no row in kAreas: Builder is given its widget, and
    // climbing from area to parent stops here. As the area of a ControlPlace it means that the
    // control is not in the window.
    Window,
    // The areas directly in the window stack without gaps: this band ends at 33, the tab control
    // at 33 + 341 = 374 and the command band at 374 + 82 = 456.
    TitleBand,
    PageControl1,
    CommandBand,
    StructuralPage,
    // directionTab() recognises the direction tabs as the pages whose parent is this tab control,
    // so a page added here would also have its tab named in the spoken captions.
    PageControl2,
    DirectionTab1,
    DirectionBoxX,
    MaterialBoxX,
    SystemBoxX,
    DirectionTab2,
    DirectionBoxY,
    MaterialBoxY,
    SystemBoxY,
    BuildingPage,
    DateBox,
    HeightBox,
    OccupancyBox,
    ExteriorPage,
    PositionBox,
    PlanShapeBox,
    RegularityBox,
    WallsBox,
    RoofFloorPage,
    RoofBox,
    FloorBox,
    FoundationBox,
    ReportPage,
};
using enum Area;

// Decides how Builder::create() makes an area and attaches it to its parent: a page joins through
// addTab(), the others are child widgets that get a rectangle or fill the parent.
enum class Container {
    Band,
    Tabs,
    Page,
    GroupBox
};
using enum Container;

// One row per area other than Window. Rows are found by their area, so their order has no effect;
// the parents must lead up to Window, or the climb through them would not end.
struct AreaSpec {
    Area area;
    // The parent of a page must be a Tabs area, because create() casts the parent's widget to
    // QTabWidget.
    Area parent;
    Container container;
    std::string_view name;
    std::string_view caption; // of a tab or a group box
    QRect rect; // within the parent; pages fill their tab control, a null rect fills the parent
};

// Group boxes span their page: 686 pixels on a page of PageControl1, 678 on a direction tab.
constexpr std::array kAreas = {
    AreaSpec{TitleBand, Window, Band, "Panel3", {}, {0, 0, 694, 33}},
    AreaSpec{PageControl1, Window, Tabs, "PageControl1", {}, {0, 33, 694, 341}},
    AreaSpec{CommandBand, Window, Band, "Panel1", {}, {0, 374, 694, 82}},

    AreaSpec{StructuralPage, PageControl1, Page, "TabSheet1", QT_TRANSLATE_NOOP("MainWindow", "Structural System"), {}},
    AreaSpec{PageControl2, StructuralPage, Tabs, "PageControl2", {}, {}},
    AreaSpec{DirectionTab1, PageControl2, Page, "DirectionTab1", QT_TRANSLATE_NOOP("MainWindow", "Direction X"), {}},
    AreaSpec{DirectionBoxX,
             DirectionTab1,
             GroupBox,
             "DirectionBoxX",
             QT_TRANSLATE_NOOP("MainWindow", "Direction specification: "),
             {0, 0, 678, 70}},
    AreaSpec{MaterialBoxX,
             DirectionTab1,
             GroupBox,
             "MaterialBoxX",
             QT_TRANSLATE_NOOP("MainWindow", "Material of the lateral load-resisting system"),
             {0, 70, 678, 130}},
    AreaSpec{SystemBoxX,
             DirectionTab1,
             GroupBox,
             "SystemBoxX",
             QT_TRANSLATE_NOOP("MainWindow", "Lateral load-resisting system"),
             {0, 200, 678, 79}},
    AreaSpec{DirectionTab2, PageControl2, Page, "DirectionTab2", QT_TRANSLATE_NOOP("MainWindow", "Direction Y"), {}},
    AreaSpec{DirectionBoxY,
             DirectionTab2,
             GroupBox,
             "DirectionBoxY",
             QT_TRANSLATE_NOOP("MainWindow", "Direction  specification: "),
             {0, 0, 678, 70}},
    AreaSpec{MaterialBoxY,
             DirectionTab2,
             GroupBox,
             "MaterialBoxY",
             QT_TRANSLATE_NOOP("MainWindow", "Material of the lateral load-resisting system"),
             {0, 70, 678, 130}},
    AreaSpec{SystemBoxY,
             DirectionTab2,
             GroupBox,
             "SystemBoxY",
             QT_TRANSLATE_NOOP("MainWindow", "Lateral load-resisting system"),
             {0, 200, 678, 79}},

    AreaSpec{
        BuildingPage, PageControl1, Page, "TabSheet4", QT_TRANSLATE_NOOP("MainWindow", "Building Information"), {}},
    AreaSpec{DateBox, BuildingPage, GroupBox, "DateBox", QT_TRANSLATE_NOOP("MainWindow", "Date"), {0, 0, 686, 75}},
    AreaSpec{
        HeightBox, BuildingPage, GroupBox, "HeightBox", QT_TRANSLATE_NOOP("MainWindow", "Height"), {0, 75, 686, 120}},
    AreaSpec{OccupancyBox,
             BuildingPage,
             GroupBox,
             "OccupancyBox",
             QT_TRANSLATE_NOOP("MainWindow", "Occupancy"),
             {0, 195, 686, 115}},

    AreaSpec{ExteriorPage, PageControl1, Page, "TabSheet2", QT_TRANSLATE_NOOP("MainWindow", "Exterior Attributes"), {}},
    AreaSpec{PositionBox,
             ExteriorPage,
             GroupBox,
             "PositionBox",
             QT_TRANSLATE_NOOP("MainWindow", "Building Position within a block"),
             {0, 0, 343, 79}},
    AreaSpec{PlanShapeBox,
             ExteriorPage,
             GroupBox,
             "PlanShapeBox",
             QT_TRANSLATE_NOOP("MainWindow", "Shape of the Building Plan"),
             {343, 0, 343, 79}},
    AreaSpec{RegularityBox,
             ExteriorPage,
             GroupBox,
             "RegularityBox",
             QT_TRANSLATE_NOOP("MainWindow", "Structural Irregularity"),
             {0, 79, 686, 161}},
    AreaSpec{WallsBox,
             ExteriorPage,
             GroupBox,
             "WallsBox",
             QT_TRANSLATE_NOOP("MainWindow", "Exterior walls"),
             {0, 240, 686, 70}},

    AreaSpec{
        RoofFloorPage, PageControl1, Page, "TabSheet3", QT_TRANSLATE_NOOP("MainWindow", "Roof/Floor/Foundation"), {}},
    AreaSpec{RoofBox, RoofFloorPage, GroupBox, "RoofBox", QT_TRANSLATE_NOOP("MainWindow", "Roof"), {0, 0, 686, 120}},
    AreaSpec{
        FloorBox, RoofFloorPage, GroupBox, "FloorBox", QT_TRANSLATE_NOOP("MainWindow", "Floor"), {0, 120, 686, 120}},
    AreaSpec{FoundationBox,
             RoofFloorPage,
             GroupBox,
             "FoundationBox",
             QT_TRANSLATE_NOOP("MainWindow", "Foundation"),
             {0, 240, 686, 70}},

    AreaSpec{ReportPage, PageControl1, Page, "TabSheet5", QT_TRANSLATE_NOOP("MainWindow", "Create a Report"), {}},
};

// Selects the widget class in createControl() and the font in fontOf(). A new kind needs a case in
// both, since Builder::place() relies on getting a widget back.
enum class Kind {
    Title,
    Caption,
    List,
    ValueField,
    TextLine,
    TextBox,
    CheckBox,
    RadioButton,
    Button,
    ResultField,
    Picture,
};
using enum Kind;

// Where a control stands in the window. The chooser's own boxes stand in the
// report chooser (chooser_layout) and have no place here.
struct ControlPlace {
    Control control{};
    // Left at Window, this marks a control without a place, and the static_assert below then
    // requires that it has no stop.
    Area area = Window;
    Kind kind{};
    QRect rect{}; // within the area; an empty width or height is the control's own
    // At 0 no label is added. Check boxes, radio buttons and buttons show the caption themselves,
    // and value fields get a spoken name instead.
    int labelGap = 0; // the record's caption stands as a label this far above the control
    int openItems = 8; // a list shows this many items when open
    bool opensOnTyping = false; // a list that opens when the user types into it
};

// The two columns of a group box. With the usual list width of 310 they cover 20 to 330 and 355 to
// 665, which fits both the 678 and the 686 pixel boxes.
constexpr int kLeft = 20;
constexpr int kRight = 355;

// Label rows are 45 pixels apart; a list stands 20 pixels below its label.
constexpr int rowTop(int row) { return 40 + 45 * (row - 1); }

// Row numbers start at 1. A list in row 2 stands at 40 + 45 = 85 and its label at 85 - 20 = 65,
// below the row 1 list, which ends at 40 + 22 = 62.
constexpr ControlPlace listAt(Control list, Area area, int left, int row, int width = 310)
{
    // The last value is labelGap; openItems and opensOnTyping keep their defaults.
    return {list, area, List, {left, rowTop(row), width, 22}, 20};
}

// The material type lists open on typing and show 10 items, as the country list does.
constexpr ControlPlace materialListAt(Control list, Area area)
{
    ControlPlace place = listAt(list, area, kLeft, 1);
    place.openItems = 10;
    place.opensOnTyping = true;
    return place;
}

// The record sets the width of a value field.
constexpr ControlPlace fieldAt(Control field, Area area, int left, int row)
{
    // The width of 0 makes designedOrOwn() ask the field for its own. labelGap stays 0, so no
    // label is added and valueFieldName() supplies the spoken name.
    return {field, area, ValueField, {left, rowTop(row), 0, 21}};
}

// Leaves the area at Window, so the control may have no stop and is not created here.
constexpr ControlPlace notInWindow(Control box) { return {box}; }

using C = Control;

// placeOf() looks a control up here by its Control value. The keyboard order comes from
// kKeyboardOrder alone. Lists that share a row with others have explicit lefts and widths: the
// three roof lists cover 20 to 220, 245 to 445 and 465 to 665, and the date list ends at 500,
// ahead of its fields at 525 and 600.
constexpr PerControl<ControlPlace> kControlPlaces({
    materialListAt(C::MaterialX, MaterialBoxX),
    listAt(C::TechnologyX, MaterialBoxX, kRight, 1),
    listAt(C::PropertiesX, MaterialBoxX, kLeft, 2),
    listAt(C::AdditionalX, MaterialBoxX, kRight, 2),
    listAt(C::SystemX, SystemBoxX, kLeft, 1),
    listAt(C::DuctilityX, SystemBoxX, kRight, 1),
    materialListAt(C::MaterialY, MaterialBoxY),
    listAt(C::TechnologyY, MaterialBoxY, kRight, 1),
    listAt(C::PropertiesY, MaterialBoxY, kLeft, 2),
    listAt(C::AdditionalY, MaterialBoxY, kRight, 2),
    listAt(C::SystemY, SystemBoxY, kLeft, 1),
    listAt(C::DuctilityY, SystemBoxY, kRight, 1),
    listAt(C::Date, DateBox, kLeft, 1, 480),
    listAt(C::StoreysAbove, HeightBox, kLeft, 1, 190),
    listAt(C::StoreysBelow, HeightBox, kRight, 1, 190),
    listAt(C::GroundFloorHeight, HeightBox, kLeft, 2, 190),
    listAt(C::Slope, HeightBox, kRight, 2, 190),
    listAt(C::OccupancyClass, OccupancyBox, kLeft, 1),
    listAt(C::OccupancyDetail, OccupancyBox, kRight, 1),
    listAt(C::IrregularityType, RegularityBox, kLeft, 1),
    listAt(C::PlanPrimary, RegularityBox, kLeft, 2),
    listAt(C::PlanSecondary, RegularityBox, kRight, 2),
    listAt(C::VerticalPrimary, RegularityBox, kLeft, 3),
    listAt(C::VerticalSecondary, RegularityBox, kRight, 3),
    listAt(C::Position, PositionBox, kLeft, 1),
    listAt(C::PlanShape, PlanShapeBox, kLeft, 1, 301),
    listAt(C::Walls, WallsBox, kLeft, 1),
    listAt(C::RoofShape, RoofBox, 20, 1, 200),
    listAt(C::RoofCovering, RoofBox, 245, 1, 200),
    listAt(C::RoofMaterial, RoofBox, 465, 1, 200),
    listAt(C::RoofType, RoofBox, kRight, 2),
    listAt(C::RoofConnections, RoofBox, kLeft, 2),
    listAt(C::FloorMaterial, FloorBox, kLeft, 1),
    listAt(C::FloorType, FloorBox, kRight, 2),
    listAt(C::FloorConnections, FloorBox, kLeft, 2),
    listAt(C::Foundation, FoundationBox, kLeft, 1),
    {.control = C::Country,
     .area = ReportPage,
     .kind = List,
     .rect = {20, 113, 300, 22},
     .labelGap = 18,
     .openItems = 10},
    fieldAt(C::DateFirst, DateBox, 525, 1),
    fieldAt(C::DateSecond, DateBox, 600, 1),
    fieldAt(C::StoreysAboveFirst, HeightBox, 230, 1),
    fieldAt(C::StoreysAboveSecond, HeightBox, 285, 1),
    fieldAt(C::StoreysBelowFirst, HeightBox, 565, 1),
    fieldAt(C::StoreysBelowSecond, HeightBox, 620, 1),
    fieldAt(C::GroundFloorFirst, HeightBox, 230, 2),
    fieldAt(C::GroundFloorSecond, HeightBox, 285, 2),
    fieldAt(C::SlopeValue, HeightBox, 565, 2),
    {C::ReportTitle, ReportPage, TextLine, {20, 23, 300, 21}, 18},
    {C::Authors, ReportPage, TextLine, {20, 68, 300, 21}, 18},
    {C::Region, ReportPage, TextLine, {20, 158, 300, 21}, 18},
    {C::Observations, ReportPage, TextBox, {20, 208, 300, 40}, 21},
    {C::Feedback, ReportPage, TextBox, {20, 265, 297, 40}, 18},
    {C::OmitUnknown, CommandBand, CheckBox, {10, 60, 352, 17}},
    // In the strip of the direction tabs, to the right of them.
    {C::SameDirections, StructuralPage, CheckBox, {166, 4, 0, 0}},
    {C::DirectionXUnspecified, DirectionBoxX, RadioButton, {100, 32, 0, 0}},
    {C::DirectionXParallel, DirectionBoxX, RadioButton, {420, 32, 0, 0}},
    {C::DirectionYUnspecified, DirectionBoxY, RadioButton, {100, 32, 0, 0}},
    {C::DirectionYOrthogonal, DirectionBoxY, RadioButton, {420, 32, 0, 0}},
    {C::Reset, CommandBand, Button, {554, 55, 65, 23}},
    notInWindow(C::DateBox),
    notInWindow(C::RegionBox),
    notInWindow(C::ObservationsBox),
    notInWindow(C::FeedbackBox),
});

// One of the window's own widgets: commands, captions and the picture.
struct WidgetPlace {
    // Becomes the object name, by which findChild() can reach the widget later.
    std::string_view name;
    Area area;
    Kind kind;
    QRect rect;
    std::string_view text = {}; // a label's text or a command's caption
    // The label must stand in the same area and earlier in kKeyboardOrder: place() searches the
    // area's widget for it and uses the result at once. "resultE" follows "Label5" for this
    // reason.
    std::string_view captionedBy = {}; // an earlier label that captions it
};

using Stop = std::variant<Control, WidgetPlace>;

// In keyboard order: the command band first, then the pages.
constexpr std::array kKeyboardOrder = {
    // The program's name, which no translation changes.
    Stop{WidgetPlace{"Label1", TitleBand, Title, {10, 5, 0, 0}, "Ardix - QOR Building Taxonomy Tester"}},

    Stop{C::OmitUnknown},
    Stop{WidgetPlace{"VimboB", CommandBand, Button, {483, 55, 65, 23}, QT_TRANSLATE_NOOP("MainWindow", "Glossary")}},
    Stop{C::Reset},
    Stop{WidgetPlace{"AboutB", CommandBand, Button, {625, 55, 65, 23}, QT_TRANSLATE_NOOP("MainWindow", "About")}},
    Stop{WidgetPlace{"Label5",
                     CommandBand,
                     Caption,
                     {10, 7, 0, 0},
                     QT_TRANSLATE_NOOP("MainWindow", "Taxonomy string for this building typology:")}},
    Stop{WidgetPlace{"resultE", CommandBand, ResultField, {10, 28, 609, 23}, {}, "Label5"}},
    Stop{WidgetPlace{"CopyB", CommandBand, Button, {625, 26, 65, 23}, QT_TRANSLATE_NOOP("MainWindow", "Copy")}},

    Stop{C::DirectionXUnspecified},
    Stop{C::DirectionXParallel},
    Stop{C::MaterialX},
    Stop{C::TechnologyX},
    Stop{C::PropertiesX},
    Stop{C::AdditionalX},
    Stop{C::SystemX},
    Stop{C::DuctilityX},
    Stop{C::DirectionYUnspecified},
    Stop{C::DirectionYOrthogonal},
    Stop{C::MaterialY},
    Stop{C::TechnologyY},
    Stop{C::PropertiesY},
    Stop{C::AdditionalY},
    Stop{C::SystemY},
    Stop{C::DuctilityY},
    Stop{C::SameDirections},

    Stop{C::Date},
    Stop{C::DateFirst},
    Stop{C::DateSecond},
    Stop{C::StoreysAbove},
    Stop{C::StoreysAboveFirst},
    Stop{C::StoreysAboveSecond},
    Stop{C::StoreysBelow},
    Stop{C::StoreysBelowFirst},
    Stop{C::StoreysBelowSecond},
    Stop{C::GroundFloorHeight},
    Stop{C::GroundFloorFirst},
    Stop{C::GroundFloorSecond},
    Stop{C::Slope},
    Stop{C::SlopeValue},
    Stop{C::OccupancyClass},
    Stop{C::OccupancyDetail},

    Stop{C::Position},
    Stop{C::PlanShape},
    Stop{C::IrregularityType},
    Stop{C::PlanPrimary},
    Stop{C::PlanSecondary},
    Stop{C::VerticalPrimary},
    Stop{C::VerticalSecondary},
    Stop{C::Walls},

    Stop{C::RoofShape},
    Stop{C::RoofCovering},
    Stop{C::RoofMaterial},
    Stop{C::RoofConnections},
    Stop{C::RoofType},
    Stop{C::FloorMaterial},
    Stop{C::FloorConnections},
    Stop{C::FloorType},
    Stop{C::Foundation},

    Stop{C::ReportTitle},
    Stop{C::Authors},
    Stop{C::Country},
    Stop{C::Region},
    Stop{C::Observations},
    Stop{WidgetPlace{
        "uploadB", ReportPage, Button, {368, 280, 105, 23}, QT_TRANSLATE_NOOP("MainWindow", "Upload photo")}},
    Stop{WidgetPlace{
        "ExportPDFB", ReportPage, Button, {528, 280, 105, 23}, QT_TRANSLATE_NOOP("MainWindow", "Create PDF")}},
    Stop{C::Feedback},
    Stop{WidgetPlace{"Image", ReportPage, Picture, {355, 24, 302, 244}}},
};

// Every control the window shows has one stop in the keyboard order.
static_assert(std::ranges::all_of(kControlPlaces, [](const ControlPlace& place) {
    // Counts the stops of one control at compile time. A missing stop would leave the control
    // uncreated, and a second one would create two widgets with the same name.
    const auto stops = std::ranges::count_if(kKeyboardOrder, [&](const Stop& stop) {
        // The alternative is tested first, because std::get() on a stop that holds a WidgetPlace
        // would throw, which a constant expression may not do.
        return std::holds_alternative<Control>(stop) && std::get<Control>(stop) == place.control;
    });
    // A control left at Window, as notInWindow() does, must have no stop at all.
    return stops == (place.area == Window ? 0 : 1);
}));

// A stop resolved: what the builder needs of a control or a widget.
struct Place {
    // Empty for the window's own widgets, which have no record in the model to take a caption
    // from.
    std::optional<Control> control;
    std::string_view name;
    Area area;
    Kind kind;
    QRect rect;
    std::string_view text; // a label's text or a command's caption; the record captions the controls
    int labelGap = 0;
    std::string_view captionedBy;
    int openItems = 8;
    bool opensOnTyping = false;
};

// Brings both kinds of stop to one form, so that Builder need not tell them apart. The
// initialisers are positional and must follow the order of Place's members.
Place placeOf(const Stop& stop)
{
    // A widget of the window takes its texts from its own entry. It has no label gap, and the two
    // list settings keep their defaults.
    if (const auto* widget = std::get_if<WidgetPlace>(&stop))
        return {std::nullopt,       widget->name, widget->area, widget->kind, widget->rect, widget->text, 0,
                widget->captionedBy};
    // A stop that is not a WidgetPlace holds a Control, so this std::get() cannot throw.
    const ControlPlace& place = kControlPlaces[std::get<Control>(stop)];
    // The text stays empty, which tells createControl() to use the caption of the record.
    return {place.control,   nameOf(place.control), place.area, place.kind, place.rect, {}, place.labelGap, {},
            place.openItems, place.opensOnTyping};
}

// The first field of a range pair lies over the second and uncovers it when narrowed.
constexpr std::array kCoveringFields = {Control::DateFirst, Control::StoreysAboveFirst, Control::StoreysBelowFirst,
                                        Control::GroundFloorFirst};

// The window's own texts are collected in "MainWindow", the captions of the
// controls, stated in the model's table, in "Control".
QString ownText(std::string_view english) { return translated("MainWindow", english); }
QString captionText(std::string_view caption) { return translated("Control", caption); }

// Empty for a widget without a control, such as the result field, so that the caller needs no test
// of its own.
QString recordCaption(const Place& place)
{
    return place.control ? captionText(controls::row(*place.control).caption) : QString();
}

// The name a screen reader gives a control: its caption without the colon.
QString spokenCaption(const QString& caption)
{
    // Trimming first lets a colon be found before trailing spaces, and trimming again removes a
    // space before it: "Height : " becomes "Height :", then "Height ", then "Height".
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

// Value fields that share a caption are told apart by their place in the pair.
QString valueFieldName(Control field)
{
    // The order of this list decides which field of a pair is called the first. The field passed
    // in must be one of them; place() calls this for value fields alone.
    const auto fields = controls::valueFields();
    const std::string_view shared = controls::row(field).caption;
    const auto captionOf = [](Control c) { return controls::row(c).caption; };
    // Compares the untranslated captions, so a translation that gives two captions the same
    // wording cannot turn them into a pair.
    const auto sharing = std::ranges::count(fields, shared, captionOf);
    const QString caption = spokenCaption(captionText(shared));
    if (sharing == 1)
        return QCoreApplication::translate("MainWindow", "%1, value").arg(caption);
    // The earliest field with the caption is the first, and any other one is called the second.
    // The names therefore tell apart no more than two fields per caption.
    const bool first = *std::ranges::find(fields, shared, captionOf) == field;
    return (first ? QCoreApplication::translate("MainWindow", "%1, first value")
                  : QCoreApplication::translate("MainWindow", "%1, second value"))
        .arg(caption);
}

// The size hint depends on the font, so a change here also resizes widgets whose designed width or
// height is 0.
QFont fontOf(Kind kind)
{
    switch (kind) {
    case Title: return pixelFont(Face::Calibri, 20, QFont::Bold);
    case Caption:
    case Button: return pixelFont(Face::Arial, 13);
    case RadioButton: return pixelFont(Face::Tahoma, 13);
    case TextBox: return pixelFont(Face::Arial, 11);
    case List:
    case ValueField:
    case TextLine:
    case CheckBox:
    case ResultField: return pixelFont(Face::Arial, 12);
    // The picture takes a default QFont, as it has no designed one.
    case Picture: return {};
    }
    // Reached by none of the listed kinds; it gives the function a result on the path after the
    // switch.
    return {};
}

// A control's designed rectangle; a side designed as 0 takes the control's own size. The own
// size is asked only then: it measures every item of a list.
QRect designedOrOwn(const QWidget& control, const QRect& designed)
{
    // Both sides are designed, so the size hint is not needed.
    if (designed.width() && designed.height())
        return designed;
    // The hint reflects the font and text set so far, so both must be in place before this call.
    const QSize own = control.sizeHint();
    // Each side is chosen by itself: a field designed as {525, 40, 0, 21} keeps its height of 21
    // and takes its own width, while a check box at {166, 4, 0, 0} takes both.
    return {designed.x(), designed.y(), designed.width() ? designed.width() : own.width(),
            designed.height() ? designed.height() : own.height()};
}

// The parent owns the new widget. Name, font and geometry are left to Builder::place().
QWidget* createControl(const Place& place, QWidget* parent)
{
    // A text given in the table wins over the record's caption. The kinds that show no text of
    // their own, such as lists and fields, ignore it.
    const QString text = place.text.empty() ? recordCaption(place) : ownText(place.text);
    switch (place.kind) {
    case Title: {
        auto* label = new QLabel(text, parent);
        // Starts from the label's own palette, so that the other colours stay as they are.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 0x80)); // navy
        label->setPalette(palette);
        return label;
    }
    case Caption: return new QLabel(text, parent);
    case List: return new AttributeListBox(place.openItems, place.opensOnTyping, parent);
    case ValueField:
    case TextLine: return new QLineEdit(parent);
    case ResultField: {
        auto* edit = new QLineEdit(parent);
        // Read-only rather than disabled, so the text can still take the focus and be selected and
        // copied.
        edit->setReadOnly(true);
        return edit;
    }
    case TextBox: {
        auto* edit = new QTextEdit(parent);
        // Pasted or dropped text loses its formatting.
        edit->setAcceptRichText(false);
        // Tab moves on to the next stop; by default QTextEdit would insert a tab character and
        // hold the keyboard user in the box.
        edit->setTabChangesFocus(true);
        // A bar that is always there keeps the width for the text the same however long it grows.
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return edit;
    }
    case CheckBox: return new QCheckBox(text, parent);
    case RadioButton: return new QRadioButton(text, parent);
    case Button: return new QPushButton(text, parent);
    case Picture: return new PhotoPreview(parent);
    }
    // No listed kind gets here. The caller does not test for null, so a new kind must have a case
    // above.
    return nullptr;
}

// Creates each area the first time a control needs it, so that tab controls
// join the keyboard order where their first control does.
class Builder {
public:
    // Entering the window as a finished area ends the recursion between area() and create().
    explicit Builder(QWidget& window) { areas_[Window] = &window; }

    // Creates one widget of the window. The steps depend on each other: the area must exist before
    // its child, the font must be set before the size is asked, and the geometry comes before the
    // label.
    void place(const Place& place)
    {
        QWidget* parent = area(place.area);
        QWidget* control = createControl(place, parent);
        // Set for every stop, since the search for captioning labels and the final raising of
        // fields go by this name.
        control->setObjectName(QString::fromLatin1(place.name));
        control->setFont(fontOf(place.kind));
        // After setFont(), because a side designed as 0 is measured with the font in use.
        control->setGeometry(designedOrOwn(*control, place.rect));
        // Three sources of a spoken name, in this order: a new label above the control, a label
        // created earlier, or the made-up name of a value field. Other widgets get none set here.
        if (place.labelGap)
            caption(*control, *addLabel(parent, place), place.area);
        else if (!place.captionedBy.empty())
            caption(*control, *parent->findChild<QLabel*>(QString::fromLatin1(place.captionedBy)), place.area);
        else if (place.control && controls::isValueField(*place.control))
            control->setAccessibleName(valueFieldName(*place.control));
    }

private:
    static QLabel* addLabel(QWidget* parent, const Place& place)
    {
        auto* label = new QLabel(recordCaption(place), parent);
        label->setObjectName(QString::fromLatin1(place.name) + QStringLiteral("Label"));
        label->setFont(pixelFont(Face::Arial, 12));
        // The label is in no layout, so nothing else would fit its size to the text and font.
        label->adjustSize();
        // A list at (20, 40) with a gap of 20 gets its label at (20, 20). The gap is measured
        // between the two top edges, not from the bottom of the label.
        label->move(place.rect.x(), place.rect.y() - place.labelGap);
        return label;
    }

    // The label captions the control for screen readers too. Both direction
    // tabs hold the same captions, so the controls there name their tab.
    static void caption(QWidget& control, QLabel& label, Area area)
    {
        // As its buddy, the control receives the focus when a shortcut in the label's text is
        // used.
        label.setBuddy(&control);
        // The tab is added after the colon is gone: a control in MaterialBoxX climbs to
        // DirectionTab1 and its name ends in " (Direction X)", or the translation of that.
        QString name = spokenCaption(label.text());
        if (const AreaSpec* tab = directionTab(area))
            name += QStringLiteral(" (%1)").arg(ownText(tab->caption));
        label.setAccessibleName(name);
        control.setAccessibleName(name);
    }

    // The direction tab that holds an area, if one does.
    static const AreaSpec* directionTab(Area area)
    {
        // SystemBoxY leads to DirectionTab2, a page of PageControl2, which is returned. DateBox
        // leads through BuildingPage and PageControl1 to Window and gives null.
        for (Area at = area; at != Window; at = specOf(at).parent) {
            const AreaSpec& spec = specOf(at);
            if (spec.container == Page && spec.parent == PageControl2)
                return &spec;
        }
        return nullptr;
    }

    static const AreaSpec& specOf(Area area)
    {
        // The result is dereferenced without a test, so each area but Window must have its row in
        // kAreas. Window itself must not be passed.
        return *std::find_if(kAreas.begin(), kAreas.end(), [area](const AreaSpec& s) { return s.area == area; });
    }

    // Returns the widget of an area, creating it and its missing ancestors on the first request.
    // Later requests get the same widget, so an area is created once.
    QWidget* area(Area area)
    {
        if (const auto it = areas_.find(area); it != areas_.end())
            return it->second;
        // create() calls back into area() for the parent and may add entries meanwhile. That does
        // not disturb this one, as a std::map keeps its elements in place when others are
        // inserted.
        return areas_[area] = create(specOf(area));
    }

    QWidget* create(const AreaSpec& spec)
    {
        // The parent comes first, so containers are created from the outside in. The first control
        // of direction X creates PageControl1, StructuralPage, PageControl2, DirectionTab1 and
        // then DirectionBoxX.
        QWidget* parent = area(spec.parent);
        const QString caption = ownText(spec.caption);
        QWidget* widget = nullptr;
        switch (spec.container) {
        case Band: widget = new QWidget(parent); break;
        case Tabs: {
            // The tab control's font is that of its tabs, group boxes and radio buttons.
            auto* tabs = new QTabWidget(parent);
            tabs->setFont(pixelFont(Face::Tahoma, 13));
            widget = tabs;
            break;
        }
        // Created without a parent, as addTab() below hands the page to its tab control, which
        // then owns it.
        case Page: widget = new QWidget; break;
        case GroupBox: widget = new QGroupBox(caption, parent); break;
        }
        widget->setObjectName(QString::fromLatin1(spec.name));
        if (spec.container == Page) {
            // Tabs appear in the order their pages are created, that is, by the first stop on each
            // page in kKeyboardOrder, not by the rows of kAreas. Moving a stop to another place
            // can thus reorder the tabs. The tab control sizes the page, so its rectangle is not
            // used.
            static_cast<QTabWidget*>(parent)->addTab(widget, caption);
        } else if (spec.rect.isNull()) {
            // The layout belongs to the parent, which can have just one, so no more than one area
            // may fill a given parent.
            auto* fill = new QVBoxLayout(parent);
            fill->setContentsMargins(0, 0, 0, 0);
            // The check box for equal directions stands on the same page but outside this layout.
            // It is created after the tab control and so lies above it, at its fixed place in the
            // tab strip.
            fill->addWidget(widget);
        } else {
            // Relative to the parent, and fixed: no layout moves or stretches these areas when the
            // window is resized.
            widget->setGeometry(spec.rect);
        }
        return widget;
    }

    // Finds the areas made so far but does not own them; the widgets belong to their Qt parents
    // and outlive the Builder.
    std::map<Area, QWidget*> areas_;
};

} // namespace

// To be called once per window: the areas are remembered by the local Builder, so a second call
// would create a second set of widgets with the same names.
void layOutMainWindow(QWidget& window)
{
    Builder builder(window);
    for (const Stop& stop : kKeyboardOrder)
        builder.place(placeOf(stop));
    // Waits until both fields of each pair exist, since a widget created later lies above its
    // earlier siblings. The first storeys field starts at 230 and the second at 285, so a first
    // field wider than 55 pixels reaches over the second. Raising changes the stacking but not the
    // tab order.
    for (Control field : kCoveringFields)
        window.findChild<QWidget*>(QString::fromLatin1(nameOf(field)))->raise();
}

} // namespace ardix::ui
