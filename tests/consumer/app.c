/* Prompts for a long and displays it, through the installed library's C
   names, then reads a reply from a string and displays it on a stream. */
#include <conval/conval_c.h>
#include <stdint.h>
#include <stdio.h>

int main(void) {
    int32_t count = 0;
    char text[16];
    int reply = conval_vin("Count", &count, "ld", 1234567, "");
    conval_vpr("Count", &count, "ld\n");
    conval_to_text(&count, "%6ld", text, sizeof text);
    printf("[%s] %d\n", text, reply == CONVAL_VALUE);
    reply = conval_from_text("x100", &count, "ld");
    conval_fvpr(stdout, "Count", &count, "ld\n");
    printf("%d\n", reply == CONVAL_NO_NUMBER);
    return 0;
}
