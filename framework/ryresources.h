#ifndef RYRESOURCES_H
#define RYRESOURCES_H

// Registers the framework's compiled-in icons (product icons, film strip arrows, tool bar, font
// bar). The framework is a static library, so its resources are linked only when something
// calls this; call it before the first icon is loaded. Safe to call again.
void initFrameworkResources();

#endif
