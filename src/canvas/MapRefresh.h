#pragma once

struct GpsFix;
struct MapResults;
class CanvasView;
class RefreshHost;

// The map page's refresh rules: whether the view needs a new map image (the view or zoom
// changed, or the user walked off the screen), the first-fix question, and starting the request.
class MapRefresh {
public:
    // Runs one refresh; true when the page is to be repainted.
    static bool Refresh(CanvasView& view, const MapResults& results, const GpsFix& fix,
                        RefreshHost& host);

private:
    enum class Step { Continue, Repaint, Stop };

    static Step noticeFirstFix(CanvasView& view, RefreshHost& host);
    static Step checkViewChange(CanvasView& view);
    static Step followGps(CanvasView& view, const GpsFix& fix, RefreshHost& host);
    static void requestImage(CanvasView& view, const MapResults& results, RefreshHost& host);
};
