// The page control's pages: its children, in the order they were made.
#include "ComCtrls.h"

int TPageControl::PageCount() const {
    return static_cast<int>(Controls().size());
}

TTabSheet* TPageControl::Pages(int index) const {
    return static_cast<TTabSheet*>(Controls().at(static_cast<std::size_t>(index)));
}
