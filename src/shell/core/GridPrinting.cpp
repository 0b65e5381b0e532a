/*
 * Holds the single grid print handler in a static made on first use; setting replaces it.
 */
#include "shell/core/GridPrinting.h"

namespace {
GridPrintHandler& handler()
{
    static GridPrintHandler h;
    return h;
}
} // namespace

void SetGridPrintHandler(GridPrintHandler h) { handler() = std::move(h); }
const GridPrintHandler& InstalledGridPrintHandler() { return handler(); }
