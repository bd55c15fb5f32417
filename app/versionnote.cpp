// The version block of the edis program: a note section (owner "EDIS", type
// 1) whose description holds the nine texts a Windows program's version
// block holds, in its order, each ended by a zero. The upload reads it to
// identify the program, and the upgrade to check a fetched one before it
// runs, so that this client is upgraded through its own database.

#include "versionnote_values.h"

#define EDIS_NOTE_TEXT(text) ".asciz \"" text "\"\n"

__asm__(".pushsection .note.edis.version,\"a\",@note\n"
        ".balign 4\n"
        ".long 5\n"         // the owner's length, its zero included
        ".long 2f - 1f\n"   // the description's length
        ".long 1\n"         // the version note
        ".asciz \"EDIS\"\n"
        ".balign 4\n"
        "1:\n" EDIS_NOTE_TEXT(EDIS_NOTE_COMMENTS) EDIS_NOTE_TEXT(EDIS_NOTE_COMPANYNAME)
            EDIS_NOTE_TEXT(EDIS_NOTE_FILEDESCRIPTION) EDIS_NOTE_TEXT(EDIS_NOTE_FILEVERSION)
                EDIS_NOTE_TEXT(EDIS_NOTE_INTERNALNAME) EDIS_NOTE_TEXT(EDIS_NOTE_LEGALCOPYRIGHT)
                    EDIS_NOTE_TEXT(EDIS_NOTE_ORIGINALFILENAME) EDIS_NOTE_TEXT(EDIS_NOTE_PRODUCTNAME)
                        EDIS_NOTE_TEXT(EDIS_NOTE_PRODUCTVERSION)
        "2:\n"
        ".balign 4\n"
        ".popsection\n");
