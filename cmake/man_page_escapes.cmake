# Writes the characters of the manual page that lie outside ASCII as groff
# escapes, so the page shows them on every terminal man renders for (a UTF-8
# one shows "±", an ASCII one "+-"):
#
#   cmake -DPAGE=build/doc/pacemeter.1 -P man_page_escapes.cmake
#
# help2man reads the help as UTF-8 (its --locale=C.UTF-8) and writes the
# page in UTF-8; this rewrites it in place.
cmake_minimum_required(VERSION 3.25)
file(READ "${PAGE}" page)
string(REPLACE "±" "\\(+-" page "${page}")
string(REPLACE "×" "\\(mu" page "${page}")
string(REPLACE "÷" "\\(di" page "${page}")
string(REPLACE "–" "\\(en" page "${page}")
string(REPLACE "—" "\\(em" page "${page}")
file(WRITE "${PAGE}" "${page}")
