// The heavy headers every library includes, compiled once and reused by each library.
