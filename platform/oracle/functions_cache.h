#pragma once

#include "platform/oracle/functions_value.h"

#include <memory>

namespace oracle::fn {

// A format model compiled once per statement. The compiled model is kept as the
// argument's auxiliary data, which SQLite holds for as long as the argument is a
// constant (a literal or a bound value) and drops otherwise. SQLite may discard it
// while it is being handed over, so it is handed over only when the call is done.
template<class Model>
class CachedModel
{
public:
    CachedModel(sqlite3_context *ctx, int argument, sqlite3_value *value)
        : m_ctx(ctx)
        , m_argument(argument)
    {
        m_model = static_cast<const Model *>(sqlite3_get_auxdata(ctx, argument));
        if (m_model == nullptr) {
            const TextArg text(value);
            m_owned = Model::compile(text.isNull() ? "" : text.data(), text.size());
            m_model = m_owned.get();
        }
    }
    ~CachedModel()
    {
        if (m_owned)
            sqlite3_set_auxdata(m_ctx, m_argument, m_owned.release(),
                                [](void *p) { delete static_cast<Model *>(p); });
    }
    CachedModel(const CachedModel &) = delete;
    CachedModel &operator=(const CachedModel &) = delete;

    const Model &operator*() const { return *m_model; }
    const Model *operator->() const { return m_model; }

private:
    sqlite3_context *m_ctx;
    int m_argument;
    const Model *m_model = nullptr;
    std::unique_ptr<Model> m_owned;
};

} // namespace oracle::fn
