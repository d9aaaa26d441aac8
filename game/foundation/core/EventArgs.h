#pragma once
// The argument object of the numbered global event channel. Each notification that carries
// data derives its own class (advertisement information, a language change); handlers
// dynamic_cast to the class they expect. A null argument means "no argument".

namespace Tessaro {

class EventArgs {
public:
    virtual ~EventArgs() = default;
};

}  // namespace Tessaro
