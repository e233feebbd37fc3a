/*
 * Runs the program's main window, which owns the GPS receiver, the address book and twelve pages.
 * Each page is registered in a slot with its name and timer period, and one page is shown at a
 * time. ShowPage hides the current page and stops its timer. It then creates the new page on first
 * use, fills the dialog with it and starts its timer. Leaving the map or the list records that
 * page as the view that Escape, Back and closePage return to. Menu commands reach OnCommand and
 * page messages reach handleMessage; both mostly switch pages and call the map canvas, keeping the
 * menu marks in step.
 */
#include "app/MainDialog.h"

#include "Version.h"
#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "app/ProgramExit.h"
#include "app/ProgramResources.h"
#include "canvas/CVezGraphDlg.h"
#include "canvas/MapViewState.h"
#include "directory/AddressBook.h"
#include "directory/CSyncDlg.h"
#include "directory/CSyncInitDlg.h"
#include "directory/CSyncMethodDlg.h"
#include "geo/CVezRecordDlg.h"
#include "gps/CConfGPSDlg.h"
#include "gps/CConfViewDlg.h"
#include "gps/CGPSInfoDlg.h"
#include "gps/GpsReceiver.h"
#include "map/MapCache.h"
#include "map/MapProvider.h"
#include "platform/DataDirectory.h"
#include "platform/MessageBox.h"
#include "platform/ShellWindow.h"
#include "platform/WindowTimers.h"
#include "search/CDetailInfoPopup.h"
#include "search/CPopupDlg.h"
#include "search/CSearchVezDlg.h"
#include "search/CVezListDlg.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <new>

namespace {
// Indexes into the page slots; the map and the list are the two main views.
constexpr int MapPage = 0;
constexpr int ListPage = 1;
constexpr int SearchPage = 2;
constexpr int RecordPage = 3;
constexpr int SyncPage = 4;
constexpr int SyncInitPage = 5;
constexpr int SyncMethodPage = 6;
constexpr int ViewConfigPage = 7;
constexpr int GpsConfigPage = 8;
constexpr int GpsInfoPage = 9;
constexpr int ContactCardPage = 10;
constexpr int PoiDetailPage = 11;

// The sync page's timer that starts a pass shortly after the page is shown.
constexpr int SyncStartTimerId = 1;
// Milliseconds before the sync page's timer 1 fires after CmdStartSync has shown the page.
constexpr int SyncStartDelayMs = 100;

// Pairs a menu command with the map provider it selects or marks.
struct ProviderCommand {
    int command;
    MapProvider provider;
};

// The menu commands whose marks show the provider.
constexpr ProviderCommand ProviderMarks[] = {{MainDialog::CmdNaver, Naver},
                                             {MainDialog::CmdYahoo, Yahoo},
                                             {MainDialog::CmdGoogle, Google},
                                             {MainDialog::CmdParan, Paran},
                                             {MainDialog::CmdDaum, Daum}};

// Commands that choose a provider: those of the menu and their aliases.
constexpr ProviderCommand ProviderCommands[] = {
    {MainDialog::CmdNaver, Naver},      {MainDialog::CmdYahoo, Yahoo},
    {MainDialog::CmdGoogle, Google},    {MainDialog::CmdParan, Paran},
    {MainDialog::CmdDaum, Daum},        {MainDialog::CmdNaverAlias, Naver},
    {MainDialog::CmdYahooAlias, Yahoo}, {MainDialog::CmdGoogleAlias, Google},
    {MainDialog::CmdParanAlias, Paran}, {MainDialog::CmdDaumAlias, Daum}};

// Each entry gives one "Powered by" line in the about box, in this order.
const char* const PoweredBy[] = {"Yahoo", "Google", "Naver", "Paran", "Daum"};

// Files of the business search and its thumbnails, removed when the program ends. "POI.xml" is
// the name the search writes; "poi.xml" is the same file on a case-blind file system.
QStringList shutdownFiles() {
    // Thirteen names in all: the two spellings of the search file and Thumb0.jpg through
    // Thumb10.jpg.
    QStringList files{QStringLiteral("poi.xml"), QStringLiteral("POI.xml")};
    for (int i = 0; i <= 10; ++i)
        files.append(QStringLiteral("Thumb%1.jpg").arg(i));
    return files;
}

void removeDataFile(const QString& name) {
    // The result of the remove is ignored, so a file that does not exist is skipped.
    QFile::remove(DataDirectory::filePath(name));
}
} // namespace

// The shared objects stay null until OnInitDialog creates them.
MainDialog::MainDialog(QWidget* parent) : CVezDialog(TemplateId, parent, nullptr, nullptr) {
    setObjectName(QStringLiteral("MainDialog"));
    ProgramResources::load();
    programIcon = QIcon(QStringLiteral(":/icons/%1.png").arg(IconId));
}

MainDialog::~MainDialog() {
    shutdown();
}

void MainDialog::OnInitDialog() {
    AppSettings& settings = AppSettings::Instance();
    settings.Load();
    // The receiver and the address book are created and stored in the base's pointers before
    // createPages, so every page gets the same two objects.
    ownGpsReceiver = std::make_unique<GpsReceiver>();
    gpsReceiver = ownGpsReceiver.get();
    ownAddressBook = std::make_unique<AddressBook>(gpsReceiver);
    addressBook = ownAddressBook.get();
    createPages();
    // gpsToggle starts at the saved setting, and the toggleGps call below applies it: a saved 1
    // opens the receiver and leaves gpsToggle at 0.
    gpsToggle = settings.gpsUse;
    CreatePageMenuBar();
    window()->setWindowIcon(programIcon);
    DeleteCachedMaps();
    if (ShellWindow* shell = ShellWindow::of(this))
        shell->setTitleText(QString::fromLatin1(ShellTitle));
    window()->setWindowTitle(QString::fromLatin1(Caption));
    // When a slot cannot be allocated, no page is shown; registerPages has already shown the
    // message.
    if (registerPages())
        ShowPage(MapPage);
    CheckMenuBarItem(CmdMapView, true);
    updateProviderMarks();
    CheckMenuBarItem(CmdGpsUse, settings.gpsUse != 0);
    toggleGps();
    addWaysBack();
}

// Escape on a keyboard, Back on a handheld: from any page back to the map or the list.
void MainDialog::addWaysBack() {
    // Each shortcut works anywhere in this dialog's window.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Back)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { returnToMainView(); });
    }
}

void MainDialog::returnToMainView() {
    // On the map or the list there is no other view to go back to.
    if (currentPage == MapPage || currentPage == ListPage)
        return;
    ShowPage(previousMainView);
}

void MainDialog::createPages() {
    gpsInfoDlg = std::make_unique<CGPSInfoDlg>(addressBook, gpsReceiver);
    confGpsDlg = std::make_unique<CConfGPSDlg>(addressBook, gpsReceiver);
    confViewDlg = std::make_unique<CConfViewDlg>(addressBook, gpsReceiver);
    syncMethodDlg = std::make_unique<CSyncMethodDlg>(addressBook, gpsReceiver);
    syncInitDlg = std::make_unique<CSyncInitDlg>(addressBook, gpsReceiver);
    syncDlg = std::make_unique<CSyncDlg>(addressBook, gpsReceiver);
    searchVezDlg = std::make_unique<CSearchVezDlg>(addressBook, gpsReceiver);
    vezListDlg = std::make_unique<CVezListDlg>(addressBook, gpsReceiver);
    vezRecordDlg = std::make_unique<CVezRecordDlg>(addressBook, gpsReceiver);
    vezGraphDlg = std::make_unique<CVezGraphDlg>(addressBook, gpsReceiver);
    popupDlg = std::make_unique<CPopupDlg>(addressBook, gpsReceiver);
    detailInfoPopup = std::make_unique<CDetailInfoPopup>(addressBook, gpsReceiver);
}

bool MainDialog::registerPages() {
    // The && chain stops at the first failed registration and leaves the later slots empty. The
    // third argument is the timer period in seconds. The map and search pages refresh every 3 s
    // and the GPS info page every second. A page of period 0 gets a single Refresh(0) each time it
    // is shown.
    const bool registered =
        RegisterPage(MapPage, QStringLiteral("Graph"), 3, vezGraphDlg.get()) &&
        RegisterPage(ListPage, QStringLiteral("List"), 0, vezListDlg.get()) &&
        RegisterPage(SearchPage, QStringLiteral("Search"), 3, searchVezDlg.get()) &&
        RegisterPage(RecordPage, QStringLiteral("Record"), 0, vezRecordDlg.get()) &&
        RegisterPage(SyncPage, QStringLiteral("Sync"), 0, syncDlg.get()) &&
        RegisterPage(SyncInitPage, QStringLiteral("INIT"), 0, syncInitDlg.get()) &&
        RegisterPage(SyncMethodPage, QStringLiteral("Method"), 0, syncMethodDlg.get()) &&
        RegisterPage(ViewConfigPage, QStringLiteral("View config"), 0, confViewDlg.get()) &&
        RegisterPage(GpsConfigPage, QStringLiteral("EXGPS config"), 0, confGpsDlg.get()) &&
        RegisterPage(GpsInfoPage, QStringLiteral("GPS Info"), 1, gpsInfoDlg.get()) &&
        RegisterPage(ContactCardPage, QStringLiteral("상세정보보기"), 0, popupDlg.get()) &&
        RegisterPage(PoiDetailPage, QStringLiteral("상세정보보기"), 0, detailInfoPopup.get());
    if (!registered)
        MessageBox::show(this, QStringLiteral("Not enogh memory\n"));
    return registered;
}

bool MainDialog::RegisterPage(int index, const QString& name, int timerPeriod, CVezDialog* page) {
    // A failed allocation returns false instead of throwing; the new slot replaces whatever the
    // index held.
    auto* slot = new (std::nothrow) PageSlot;
    if (slot == nullptr)
        return false;
    slot->timerPeriod = timerPeriod;
    slot->name = name;
    slot->templateId = page->templateId();
    slot->page = page;
    pages[index].reset(slot);
    return true;
}

const PageSlot* MainDialog::pageSlot(int index) const {
    // An index out of range and an empty slot both give null.
    return index >= 0 && index < PageCount ? pages[index].get() : nullptr;
}

CVezDialog* MainDialog::page(int index) const {
    const PageSlot* slot = pageSlot(index);
    return slot != nullptr ? slot->page : nullptr;
}

bool MainDialog::ShowPage(int index) {
    // Asking for the page already shown does nothing, so its timer is not restarted.
    if (index == currentPage)
        return true;
    if (index < 0 || index >= PageCount)
        return false;
    // The old page is hidden first, so its timer stops before the new page's timer starts.
    const int left = currentPage;
    if (left >= 0 && pages[left])
        hidePage(*pages[left]);
    if (pages[index])
        showPageWindow(*pages[index]);
    // Only the map and the list are recorded as the way back; map, then search, then GPS config
    // still returns to the map.
    if (left == MapPage || left == ListPage)
        previousMainView = left;
    currentPage = index;
    return true;
}

void MainDialog::hidePage(PageSlot& slot) {
    // With the timer stopped the hidden page gets no further Refresh; a destroyOnHide page is
    // taken down and created again on its next show.
    slot.page->hide();
    slot.shown = false;
    slot.page->StopPageTimer();
    if (slot.destroyOnHide) {
        slot.page->DestroyWindow();
        slot.created = false;
    }
}

void MainDialog::showPageWindow(PageSlot& slot) {
    // Create runs the page's initialisation only on the first show, or again after a destroy on
    // hide.
    if (!slot.created) {
        slot.page->Create(this);
        slot.created = true;
    }
    const WindowBox box = GetWindowBox(this);
    // The page covers the whole dialog, and raise puts it above the page just hidden.
    slot.page->setGeometry(0, 0, box.width, box.height);
    slot.page->show();
    slot.page->raise();
    slot.shown = true;
    // The timer starts last, so a period-0 page's single Refresh(0) finds the page sized and
    // shown.
    slot.page->StartPageTimer(slot.timerPeriod);
}

void MainDialog::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    // Keeps the shown page filling the dialog when the shell resizes it.
    if (currentPage >= 0 && pages[currentPage])
        pages[currentPage]->page->setGeometry(rect());
}

void MainDialog::OnCommand(int command) {
    // Provider commands, aliases included, are matched before the switch; the map page is shown
    // first so the canvas is on screen when the provider changes.
    for (const ProviderCommand& choice : ProviderCommands) {
        if (command == choice.command) {
            showMapFirst();
            selectProvider(choice.provider);
            return;
        }
    }
    switch (command) {
    case CmdOk:
        onOk();
        break;
    case CmdShowGpsConfig:
    case CmdShowGpsConfigAlias:
        ShowPage(GpsConfigPage);
        break;
    case CmdGpsUse:
        toggleGps();
        break;
    case CmdMoveToPosition:
    case CmdMoveToPositionAlias:
        showMapFirst();
        vezGraphDlg->MoveToCurrentPosition();
        break;
    case CmdAbout:
    case CmdAboutAlias:
        showAbout();
        break;
    case CmdSearchBar:
    case CmdSearchBarAlias:
        showSearchBar();
        break;
    case CmdResetSearch:
        showMapFirst();
        vezGraphDlg->ResetSearch();
        break;
    case CmdDrawingOff:
        selectView(CmdDrawingOff, MapPage);
        vezGraphDlg->SetDrawingEnabled(0);
        vezGraphDlg->SetGuideLines(1);
        break;
    case CmdMapView:
        selectView(CmdMapView, MapPage);
        vezGraphDlg->SetDrawingEnabled(1);
        break;
    case CmdListView:
        // The list is given the canvas's hand-set position before it is shown.
        vezListDlg->setHandSetPosition(vezGraphDlg->handSetPosition());
        selectView(CmdListView, ListPage);
        break;
    case CmdGuideLinesOn:
        setGuideLines(1);
        break;
    case CmdGuideLinesOff:
        setGuideLines(0);
        break;
    case CmdProviderMarksA:
    case CmdProviderMarksB:
    case CmdProviderMarksC:
        updateProviderMarks();
        break;
    case CmdShowSearch:
        searchVezDlg->setHandSetPosition(vezGraphDlg->handSetPosition());
        ShowPage(SearchPage);
        break;
    case CmdShowRecord:
        ShowPage(RecordPage);
        break;
    case CmdStartSync:
        ShowPage(SyncPage);
        // The page is shown first, and its timer 1 fires 100 ms later to start the pass after the
        // page has appeared.
        syncDlg->timers().start(SyncStartTimerId, SyncStartDelayMs);
        break;
    case CmdShowSyncInit:
        ShowPage(SyncInitPage);
        break;
    case CmdShowSyncMethod:
        ShowPage(SyncMethodPage);
        break;
    case CmdShowGpsInfo:
        ShowPage(GpsInfoPage);
        break;
    case CmdZoomBarShown:
        setZoomBar(true);
        // Showing the zoom bar also hides the canvas's search bar.
        vezGraphDlg->ShowSearchBar(0);
        break;
    case CmdZoomBarHidden:
        setZoomBar(false);
        break;
    case CmdToggleControlStrip:
        // Flips between 0 and 1 and passes the new state to the canvas.
        controlStrip = controlStrip ? 0 : 1;
        vezGraphDlg->ShowZoomBar(controlStrip);
        break;
    case CmdCancel:
        endDialog();
        break;
    case CmdPreviousResults:
        vezGraphDlg->ShowPreviousResults();
        break;
    case CmdNextResults:
        vezGraphDlg->ShowNextResults();
        break;
    case CmdQuit:
        quit();
        break;
    default:
        break;
    }
}

intptr_t MainDialog::handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // wParam carries a pointer to the message's data and is read only when non-zero; every message
    // returns 0.
    switch (message) {
    case MsgClosePage:
        closePage();
        break;
    case MsgStartGpsTracking:
        vezGraphDlg->StartGpsTracking();
        break;
    case MsgStopGpsTracking:
        vezGraphDlg->StopGpsTracking();
        break;
    case MsgThumbnailReady:
        // The thumbnail notice is passed on to the detail popup with its lParam unchanged.
        sendMessage(detailInfoPopup.get(), MsgPopupThumbnailReady, 0, lParam);
        break;
    case MsgSyncStart:
        // Goes through the menu path, so the sync page opens and its start timer is set.
        OnCommand(CmdStartSync);
        break;
    case MsgSyncShowMap:
    case MsgSyncCompleted:
        ShowPage(MapPage);
        break;
    case MsgSyncCancelled:
        ShowPage(SyncMethodPage);
        break;
    case MsgShowContactCard:
        ShowPage(ContactCardPage);
        // ShowPage has already given this period-0 page one Refresh(0) with its old card; the card
        // is set afterwards and the second Refresh(0) shows it.
        if (wParam != 0)
            popupDlg->setCard(*reinterpret_cast<const ContactCard*>(wParam));
        popupDlg->Refresh(0);
        break;
    case MsgShowPlace:
        ShowPage(MapPage);
        if (wParam != 0) {
            const auto* place = reinterpret_cast<const ReferencePoint*>(wParam);
            vezGraphDlg->ShowPlace(place->latitude, place->longitude);
        }
        break;
    case MsgShowPoiDetail:
        ShowPage(PoiDetailPage);
        if (wParam != 0)
            detailInfoPopup->setDetail(*reinterpret_cast<const PoiDetail*>(wParam));
        detailInfoPopup->Refresh(0);
        break;
    default: // 0x464 and the thumbnail failure are accepted without action
        break;
    }
    return 0;
}

// Where the user set the position on the map by hand, or none.
void MainDialog::selectProvider(uint32_t provider) {
    // The provider goes into the settings first, so the canvas reads the new one when told it
    // changed; the marks follow.
    AppSettings::Instance().mapProvider = provider;
    vezGraphDlg->ProviderChanged();
    updateProviderMarks();
}

void MainDialog::updateProviderMarks() {
    const uint32_t provider = AppSettings::Instance().mapProvider;
    // A mark is checked only when the stored provider equals its provider.
    for (const ProviderCommand& mark : ProviderMarks)
        CheckMenuBarItem(mark.command, provider == mark.provider);
}

void MainDialog::selectView(int viewCommand, int pageIndex) {
    ShowPage(pageIndex);
    // Of the three view commands, only the chosen one keeps its mark.
    for (int command : {CmdDrawingOff, CmdMapView, CmdListView})
        CheckMenuBarItem(command, command == viewCommand);
}

void MainDialog::setGuideLines(int on) {
    vezGraphDlg->SetGuideLines(on);
    // The two guide-line marks always show opposite states.
    CheckMenuBarItem(CmdGuideLinesOn, on != 0);
    CheckMenuBarItem(CmdGuideLinesOff, on == 0);
}

void MainDialog::setZoomBar(bool shown) {
    vezGraphDlg->ShowZoomBar(shown ? 1 : 0);
    CheckMenuBarItem(CmdZoomBarShown, shown);
    CheckMenuBarItem(CmdZoomBarHidden, !shown);
}

void MainDialog::showSearchBar() {
    showMapFirst();
    // A shown control strip is hidden through its own command, so controlStrip stays in step.
    if (controlStrip)
        OnCommand(CmdToggleControlStrip);
    vezGraphDlg->ShowSearchBar(1);
}

void MainDialog::toggleGps() {
    AppSettings& settings = AppSettings::Instance();
    // gpsToggle holds the state the next toggle turns to: 1 means the GPS is off, and this call
    // opens it, sets gpsToggle to 0 and sets gpsUse to 1.
    const bool turnOn = gpsToggle == 1;
    gpsToggle = turnOn ? 0 : 1;
    settings.gpsUse = turnOn ? 1 : 0;
    CheckMenuBarItem(CmdGpsUse, turnOn);
    if (turnOn) {
        gpsReceiver->open();
        vezGraphDlg->StartGpsTracking();
    } else {
        gpsReceiver->close();
        vezGraphDlg->StopGpsTracking();
    }
}

QString MainDialog::aboutText() {
    // Example: version 1.2, build 30 reads "Orvina 1.2 Build 30".
    QString text = QStringLiteral("Orvina %1\nOrvina developers\n")
                       .arg(QString::asprintf("%d.%d Build %d", OrvinaVersionMajor,
                                              OrvinaVersionMinor, OrvinaVersionBuild));
    for (const char* provider : PoweredBy)
        text += QStringLiteral("\nPowered by %1").arg(QLatin1String(provider));
    return text;
}

void MainDialog::showAbout() {
    MessageBox::show(this, aboutText(), {}, MessageBox::Information);
}

void MainDialog::closePage() {
    // Returns to whichever of the map or the list was left last.
    ShowPage(previousMainView);
}

// The map's own commands act on the map page, so it is the page shown while they act.
void MainDialog::showMapFirst() {
    if (currentPage == MapPage)
        return;
    ShowPage(MapPage);
}

void MainDialog::onOk() {
    // On the business detail page OK goes back to the map; on any other page it ends the dialog.
    if (currentPage == PoiDetailPage) {
        ShowPage(MapPage);
        return;
    }
    endDialog();
}

// The dialog ends with the event loop; the program then destroys it, which runs the shutdown.
void MainDialog::endDialog() {
    // Ending the event loop makes InitInstance's exec return.
    QCoreApplication::exit(0);
}

// "종료" ends at once, but keeps what the user chose in this session.
void MainDialog::quit() {
    // The settings are saved first because the program then ends at once.
    saveSettings();
    EndProgramAtOnce();
}

void MainDialog::shutdown() {
    // Runs once, and only for a dialog that was created; after quit the flag is already set, so
    // these files are not removed.
    if (shutDown || !isCreated())
        return;
    saveSettings();
    for (const QString& name : shutdownFiles())
        removeDataFile(name);
}

// The canvas stores its view as its window goes; the settings are written once, whichever way
// the program ends.
void MainDialog::saveSettings() {
    if (shutDown)
        return;
    // Set before anything else, so a second call, such as quit followed by shutdown, does nothing.
    shutDown = true;
    // The canvas is destroyed before the centre is read, so the saved position is the view it
    // leaves behind.
    if (vezGraphDlg)
        vezGraphDlg->DestroyWindow();
    // Any running sync pass is finished before the settings are written.
    if (syncDlg)
        syncDlg->finishPass();
    AppSettings& settings = AppSettings::Instance();
    settings.savedLatitude = MapViewState::Instance().centreLatitude;
    settings.savedLongitude = MapViewState::Instance().centreLongitude;
    settings.Save();
}
