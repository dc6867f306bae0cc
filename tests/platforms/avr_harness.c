/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Harness for the contract test on an ATmega2560 under simavr: standard
 * output goes to UART0, which simavr prints, and when main returns the core
 * stops with interrupts off, which ends the simulation.  simavr exits with
 * status 0 whatever happens, and waits for ever after a crash, so the runner
 * limits the time and reads the summary line for the result. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdio.h>

static int uart_put(char c, FILE *stream)
{
    (void)stream;
    while (!(UCSR0A & (1 << UDRE0)))
        ;
    UDR0 = (unsigned char)c;
    return 0;
}

static FILE uart = FDEV_SETUP_STREAM(uart_put, NULL, _FDEV_SETUP_WRITE);

__attribute__((constructor)) static void uart_init(void)
{
    UCSR0B = 1 << TXEN0;
    stdout = &uart;
}

/* exit(), which main's return calls, runs .fini9 down to .fini0: stop there. */
__attribute__((naked, used, section(".fini8"))) static void stop(void)
{
    cli();
    sleep_enable();
    sleep_cpu();
}
