#include "platform/PointerHandler.h"

namespace engine {

void PointerHandler::Dispatch(Kind kind, PointerEventData& e) {
    switch (kind) {
        case PointerDown: OnPointerDown(e); break;
        case PointerUp: OnPointerUp(e); break;
        case PointerClick: OnPointerClick(e); break;
        case InitializePotentialDrag: OnInitializePotentialDrag(e); break;
        case BeginDrag: OnBeginDrag(e); break;
        case Drag: OnDrag(e); break;
        case EndDrag: OnEndDrag(e); break;
        case Scroll: OnScroll(e); break;
    }
}

}  // namespace engine
