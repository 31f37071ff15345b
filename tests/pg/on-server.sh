#!/bin/sh
# Runs a test with the working data on PostgreSQL: KOLVEX_TEST_PG names the server (scripts/with-test-postgres
# starts a throwaway one). Without it the test is skipped.
if [ -z "$KOLVEX_TEST_PG" ]; then
    echo "KOLVEX_TEST_PG names no server: skipped"
    exit 77
fi
KOLVEX_TEST_ENGINE=postgresql exec "$@"
