/* The sections of every board, whose own script defines the memory regions
 * FLASH and RAM and then includes this one. Code and constants stay in
 * flash; the reset handler (startup.c) copies .data from DataImage in flash
 * to RAM and zeroes .bss; the stack grows down from the top of RAM towards
 * StackBottom. */
ENTRY(ResetHandler)

SECTIONS
{
    .text :
    {
        KEEP(*(.vectors))
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
    } > FLASH

    /* libgcc's unwinding tables, which nothing here uses. */
    .ARM.exidx :
    {
        *(.ARM.exidx .ARM.exidx.*)
    } > FLASH

    .data :
    {
        . = ALIGN(4);
        DataStart = .;
        *(.data .data.*)
        . = ALIGN(4);
        DataEnd = .;
    } > RAM AT > FLASH
    DataImage = LOADADDR(.data);

    .bss (NOLOAD) :
    {
        . = ALIGN(4);
        BssStart = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        BssEnd = .;
    } > RAM

    StackBottom = BssEnd;
    StackTop = ORIGIN(RAM) + LENGTH(RAM);
    ASSERT(StackTop - StackBottom >= 4096, "less than 4 KB of RAM left for the stack")
}
