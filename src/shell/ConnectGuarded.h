#pragma once

#include "shell/Application.h"

#include <QObject>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Connects a screen's handler to a signal so that whatever the handler throws (a data file that
// cannot be read or written, a text that is not a number) is shown in an error box and stops there:
// an exception must never unwind through Qt's signal code. The handler is a member function of the
// receiver or any callable; like Qt's own connect, it may take fewer arguments than the signal
// carries (the leading ones). The connection ends with the receiver.
//
//     ConnectGuarded(Button_StockAdd, &QAbstractButton::clicked, this, &TForm_Stock::Button_StockAddClick);
//     ConnectGuarded(grid, &StringGrid::cellClicked, this, [this](int col, int row) { ... });
namespace guarded_detail {

// Whether f can be called with the first n elements of the tuple type T.
template <class F, class T, std::size_t N>
constexpr bool CallableWithFirst()
{
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, std::tuple_element_t<I, T>...>;
    }(std::make_index_sequence<N>{});
}

// The largest n not above N for which f can be called with the first n elements of T.
template <class F, class T, std::size_t N>
constexpr std::size_t LeadingCount()
{
    if constexpr (CallableWithFirst<F, T, N>())
        return N;
    else {
        static_assert(N > 0, "the handler cannot be called with the signal's arguments");
        return LeadingCount<F, T, N - 1>();
    }
}

template <class F, class... A>
void CallWithLeading(F& f, A&... args)
{
    using T = std::tuple<A&...>;
    T all(args...);
    constexpr std::size_t n = LeadingCount<F, T, sizeof...(A)>();
    [&]<std::size_t... I>(std::index_sequence<I...>) { std::invoke(f, std::get<I>(all)...); }(
        std::make_index_sequence<n>{});
}

} // namespace guarded_detail

template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        return QObject::connect(sender, signal, receiver, [receiver, handler](auto&&... args) {
            RunGuarded([&] { guarded_detail::CallWithLeading(handler, receiver, args...); });
        });
    } else {
        return QObject::connect(sender, signal, receiver, [handler](auto&&... args) mutable {
            RunGuarded([&] { guarded_detail::CallWithLeading(handler, args...); });
        });
    }
}
