#include "zivuz/signin/str_login.h"

namespace zivuz {

str_login login;

} // namespace zivuz
