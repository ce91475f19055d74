"""Addresses of the platform services that scene documents configure."""

# The player's own country comes from one lookup over the web; its answer names the flag.
COUNTRY_LOOKUP_URL = "https://ipapi.co/json/"
