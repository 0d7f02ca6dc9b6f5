#pragma once
// The launch layer's singleton component (global namespace): the same lookup
// as Client::SingletonComponent without a template, without the UI parent and
// without posting. It serves the launch log console.

#include "core/SingletonComponentBase.h"

template <class T>
class SingletonComponent : public Client::detail::SingletonComponentCore<T, false> {};
