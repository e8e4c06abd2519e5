package names;

public class Zz {}
