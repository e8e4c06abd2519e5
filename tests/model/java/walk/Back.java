package walk;

// Back in the package of Home, through a superclass of another package.
public class Back extends walk.far.Away {
}
