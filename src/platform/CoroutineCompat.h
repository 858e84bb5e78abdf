// CoroutineCompat — the C++20 coroutine names in std on every compiler the game is built with.
//
// The browser build's library (libc++ 13 with clang 14) has no <coroutine>, only the Coroutines
// TS header, whose names this brings into std; clang 14 finds std::coroutine_traits there.
//
// It also says how one routine hands over to another. Where the target has tail calls, an
// awaited routine is resumed by symmetric transfer (await_suspend returns the next handle).
// Without them (wasm without the tail-call extension, which older phone browsers lack), a long
// chain of routines that finish at once would grow the stack, so there the scheduler resumes the
// task's current routine in a loop instead (EQ_ROUTINE_TRAMPOLINE).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define EQ_ROUTINE_TRAMPOLINE 1
#else
#define EQ_ROUTINE_TRAMPOLINE 0
#endif
