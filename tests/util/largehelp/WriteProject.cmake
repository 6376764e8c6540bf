# Writes the project of a large help file into the folder DIR: PAGES pages
# of text, each a topic of the contents under a hundred entries that open
# it, and as many index keywords. The help engine takes a while to read its
# contents and index, and longer to build its search index.
# Run with cmake -DDIR=<folder> -DPAGES=<count> -P.
cmake_minimum_required(VERSION 3.20)
set(words "")
foreach(i RANGE 199)
  string(APPEND words "word${i} ")
endforeach()
set(topics "")
foreach(i RANGE 99)
  string(APPEND topics "<section title=\"Topic #PAGE#.${i}\" ref=\"page#PAGE#.html#t${i}\"/>\n")
endforeach()
set(toc "")
set(keywords "")
set(files "")
math(EXPR last "${PAGES} - 1")
foreach(page RANGE ${last})
  file(WRITE ${DIR}/page${page}.html
    "<html><head><title>Page ${page}</title></head><body><p>Page ${page}: ${words}</p></body></html>\n")
  string(REPLACE "#PAGE#" "${page}" entries "${topics}")
  string(APPEND toc "<section title=\"Page ${page}\" ref=\"page${page}.html\">\n${entries}</section>\n")
  string(APPEND keywords "<keyword name=\"keyword ${page}\" ref=\"page${page}.html\"/>\n")
  string(APPEND files "<file>page${page}.html</file>\n")
endforeach()
file(WRITE ${DIR}/large.qhp "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QtHelpProject version=\"1.0\">
<namespace>large.help</namespace>
<virtualFolder>doc</virtualFolder>
<filterSection>
<toc>
${toc}</toc>
<keywords>
${keywords}</keywords>
<files>
${files}</files>
</filterSection>
</QtHelpProject>
")
