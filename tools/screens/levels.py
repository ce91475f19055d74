"""The experience table both the menu and the lobby scenes carry: experience needed to leave each level."""

HIGHEST_LEVEL = 50


def experience_table():
    """listUplevel: index L is the experience needed to leave level L (index 0 is never read). Level 1
    needs 200, and each level 100 more than the one before; the level after the last still has an entry
    so the bar can show it."""
    return [0] + [100 + 100 * level for level in range(1, HIGHEST_LEVEL + 2)]
