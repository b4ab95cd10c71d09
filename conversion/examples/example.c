/* SPDX-License-Identifier: MIT */
/* base50 from C: numbers to codes and back, and a refusal with its message.
 *   cc example.c $(pkg-config --cflags --libs base50) */
#include <base50/base50.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    const char* numbers[] = {"885", "123456789", "12a"};
    for (size_t index = 0; index < sizeof numbers / sizeof numbers[0]; ++index) {
        char code[BASE50_CODE_ROOM];
        const base50_result result = base50_encode(numbers[index], strlen(numbers[index]), BASE50_UTF8, code);
        if (result.status == BASE50_OK) {
            printf("%s -> %s\n", numbers[index], code);
        } else {
            char message[BASE50_MESSAGE_ROOM];
            base50_message(result.status, numbers[index], strlen(numbers[index]), BASE50_UTF8, message, sizeof message);
            printf("%s: %s (%s)\n", numbers[index], message, base50_status_name(result.status));
        }
    }
    uint64_t value = 0;
    if (base50_decode_value("000J@WZ\xC5\x93", 9, BASE50_UTF8, &value).status == BASE50_OK)
        printf("000J@WZ\xC5\x93 -> %llu\n", (unsigned long long)value);
    printf("base50 %s\n", base50_version());
    return 0;
}
