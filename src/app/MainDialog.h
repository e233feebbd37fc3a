#pragma once

#include "app/CVezDialog.h"
#include "app/PageSlot.h"
#include "net/DataConnection.h"

#include <QIcon>
#include <array>
#include <memory>

class CConfGPSDlg;
class CConfViewDlg;
class CDetailInfoPopup;
class CGPSInfoDlg;
class CPopupDlg;
class CSearchVezDlg;
class CSyncDlg;
class CSyncInitDlg;
class CSyncMethodDlg;
class CVezGraphDlg;
class CVezListDlg;
class CVezRecordDlg;

// The program's one dialog: creates the shared objects and the pages, shows one page at a time
// over its client area, routes the soft-key commands and the pages' private messages, and saves
// the settings when it ends.
class MainDialog : public CVezDialog {
public:
    static constexpr int TemplateId = 102;
    static constexpr int LandscapeTemplateId = 103;
    static constexpr int PageCount = 12;
    static constexpr int IconId = 128;
    static constexpr const char* ShellTitle = "Kindred";
    static constexpr const char* Caption = "Orvina";

    enum Command {
        CmdOk = 1,
        CmdDrawingOff = 32809,
        CmdMapView = 32810,
        CmdGuideLinesOn = 32812,
        CmdGuideLinesOff = 32813,
        CmdNaverAlias = 32814,
        CmdYahooAlias = 32815,
        CmdGoogleAlias = 32816,
        CmdProviderMarksA = 32817,
        CmdProviderMarksB = 32818,
        CmdShowSearch = 32819,
        CmdShowRecord = 32820,
        CmdMoveToPositionAlias = 32821,
        CmdStartSync = 32822,
        CmdShowSyncInit = 32823,
        CmdShowSyncMethod = 32824,
        CmdShowGpsConfigAlias = 32826,
        CmdShowGpsInfo = 32827,
        CmdZoomBarShown = 32835,
        CmdZoomBarHidden = 32836,
        CmdQuit = 32839,
        CmdAboutAlias = 32840,
        CmdYahoo = 32843,
        CmdGoogle = 32844,
        CmdToggleControlStrip = 32846,
        CmdAbout = 32848,
        CmdNaver = 32851,
        CmdParan = 32853,
        CmdDaum = 32854,
        CmdParanAlias = 32855,
        CmdDaumAlias = 32856,
        CmdSearchBarAlias = 32857,
        CmdGpsUse = 32862,
        CmdMoveToPosition = 32863,
        CmdProviderMarksC = 32870,
        CmdSearchBar = 32872,
        CmdCancel = 32875,
        CmdPreviousResults = 32878,
        CmdNextResults = 32879,
        CmdResetSearch = 32882,
        CmdShowGpsConfig = 32885,
        CmdListView = 59410,
    };

    explicit MainDialog(QWidget* parent = nullptr);
    ~MainDialog() override;

    // Shows one page and hides the current one; true when the page is shown (or already was).
    bool ShowPage(int index);
    void OnCommand(int command) override;
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // Escape and Back: the previous main view (map or list) again, from any page.
    void returnToMainView();
    int currentPageIndex() const { return currentPage; }
    int previousMainViewIndex() const { return previousMainView; }
    const PageSlot* pageSlot(int index) const;
    CVezDialog* page(int index) const;
    CVezGraphDlg* canvas() const { return vezGraphDlg.get(); }
    const QIcon& icon() const { return programIcon; }
    // The About box text with the compiled version.
    static QString aboutText();

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createPages();
    bool registerPages();
    bool RegisterPage(int index, const QString& name, int timerPeriod, CVezDialog* page);
    void hidePage(PageSlot& slot);
    void showPageWindow(PageSlot& slot);
    void selectProvider(uint32_t provider);
    void updateProviderMarks();
    void selectView(int viewCommand, int pageIndex);
    void setGuideLines(int on);
    void setZoomBar(bool shown);
    void showSearchBar();
    void toggleGps();
    void showAbout();
    void addWaysBack();
    void closePage();
    void showMapFirst();
    void onOk();
    void endDialog();
    void quit();
    void saveSettings();
    void shutdown();

    // The shared objects outlive the pages that were given them.
    std::unique_ptr<GpsReceiver> ownGpsReceiver;
    std::unique_ptr<AddressBook> ownAddressBook;
    std::unique_ptr<CGPSInfoDlg> gpsInfoDlg;
    std::unique_ptr<CConfGPSDlg> confGpsDlg;
    std::unique_ptr<CConfViewDlg> confViewDlg;
    std::unique_ptr<CSyncMethodDlg> syncMethodDlg;
    std::unique_ptr<CSyncInitDlg> syncInitDlg;
    std::unique_ptr<CSyncDlg> syncDlg;
    std::unique_ptr<CSearchVezDlg> searchVezDlg;
    std::unique_ptr<CVezListDlg> vezListDlg;
    std::unique_ptr<CVezRecordDlg> vezRecordDlg;
    std::unique_ptr<CVezGraphDlg> vezGraphDlg;
    std::unique_ptr<CPopupDlg> popupDlg;
    std::unique_ptr<CDetailInfoPopup> detailInfoPopup;
    std::array<std::unique_ptr<PageSlot>, PageCount> pages;
    int currentPage = -1;
    int previousMainView = 0;
    int gpsToggle = 1;
    int controlStrip = 1;
    bool shutDown = false;
    DataConnection dataConnection;
    QIcon programIcon;
};
